/*
 * Answers questions about the device from one process-wide state record, and reads the environment
 * and /proc afresh on each call that needs them. Language codes from the command line and from the
 * environment both pass plainCode(), so language() yields either "" or a short plain code. The
 * state is not locked.
 */
#include "platform/device/Device.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>

#include "platform/log/Log.h"

namespace platform {
namespace {
struct DeviceState {
  std::string languageOverride;
  int screenWidth = 0;
  int screenHeight = 0;
  std::vector<std::string> launchArguments;
};
DeviceState& state() {
  static DeviceState s;
  return s;
}

bool plainCode(std::string_view s) {
  if (s.empty() || s.size() > 16) return false;
  // unsigned char matters: isalnum() is undefined for the negative values a plain char can hold.
  for (unsigned char c : s) {
    if (!std::isalnum(c) && c != '-' && c != '_') return false;
  }
  return true;
}
}  // namespace

std::string Device::languageFromLocale(std::string_view value) {
  // "de_DE.UTF-8@euro" -> "de"
  std::string_view code = value.substr(0, value.find_first_of(".@"));
  if (!plainCode(code)) return "";
  code = code.substr(0, code.find_first_of("_-"));
  // "C" and "POSIX" are locales without a language. "pt_BR.UTF-8" gets here as "pt".
  if (code.empty() || code == "C" || code == "POSIX") return "";
  std::string out;
  for (unsigned char c : code) out.push_back(static_cast<char>(std::tolower(c)));
  return out;
}

std::string Device::language() {
  if (!state().languageOverride.empty()) return state().languageOverride;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    // The first variable that is not empty decides, even if it names no language: LC_ALL=C gives
    // "" although LANG is de_DE.
    if (v && *v) return languageFromLocale(v);
  }
  return "";
}

// An override keeps its region and case, so "pt-BR" comes back unchanged. A code that is not plain
// clears the previous override.
void Device::setLanguageOverride(const std::string& code) { state().languageOverride = plainCode(code) ? code : ""; }

void Device::setScreenResolution(int width, int height) {
  state().screenWidth = width > 0 ? width : 0;
  state().screenHeight = height > 0 ? height : 0;
}
int Device::screenWidth() { return state().screenWidth; }
int Device::screenHeight() { return state().screenHeight; }

void Device::setLaunchArguments(std::vector<std::string> args) { state().launchArguments = std::move(args); }
const std::vector<std::string>& Device::launchArguments() { return state().launchArguments; }

void Device::openAppSettings() {
  logLine(LogLevel::Info, "device: the app's system settings would open here (none on the desktop)");
}

MemoryStats Device::memory() {
  MemoryStats m;
  std::ifstream in("/proc/self/statm");
  std::uint64_t sizePages = 0;
  std::uint64_t residentPages = 0;
  // The first two fields are total and resident size in pages: 1000 pages of 4096 bytes are
  // 4,096,000 bytes. If the read fails, the zeros stay.
  if (in >> sizePages >> residentPages) {
    long page = ::sysconf(_SC_PAGESIZE);
    auto pageBytes = static_cast<std::uint64_t>(page > 0 ? page : 4096);
    m.virtualBytes = sizePages * pageBytes;
    m.residentBytes = residentPages * pageBytes;
  }
  return m;
}

}  // namespace platform
