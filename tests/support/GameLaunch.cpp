/*
 * Turns the fields of a launch description into an argument list, with the executable first as a
 * process start expects.
 */
#include "support/GameLaunch.h"

namespace testsupport {

const char* gameExecutable() { return KESTRUN_GAME_EXE; }
const char* serverExecutable() { return KESTRUN_SERVER_EXE; }
const char* assetFolder() { return KESTRUN_ASSET_DIR; }

std::vector<std::string> GameLaunch::args() const {
  std::vector<std::string> a{gameExecutable(), "--assets", assetFolder(), "--storage", storage};
  // The default port 0 leaves the server option out altogether.
  if (serverPort > 0) {
    a.push_back("--server");
    a.push_back("http://127.0.0.1:" + std::to_string(serverPort));
  }
  if (!script.empty()) {
    a.push_back("--script");
    a.push_back(script);
  }
  if (headless) a.push_back("--headless");
  if (!tutorial) a.push_back("--no-tutorial");
  if (frameClock) a.push_back("--frame-clock");
  // Extra arguments go last, after the flags chosen by the fields.
  a.insert(a.end(), extra.begin(), extra.end());
  return a;
}

}  // namespace testsupport
