#include "core/platform/DeviceInfo.h"

#include <cstdlib>

namespace DeviceInfo {

// The desktop build is the development client, which the game treats as the
// Windows role.
std::string osName() { return "Windows (desktop development client)"; }

std::string language() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string s(v);
    const auto cut = s.find_first_of("_.@");
    s = s.substr(0, cut);
    if (s == "C" || s == "POSIX") return "";
    return s;
  }
  return "";
}

}  // namespace DeviceInfo
