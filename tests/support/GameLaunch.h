#pragma once
#include <string>
#include <vector>

namespace testsupport {

// The command line of the game executable against a local server: built
// assets, a storage folder of its own, and the flags a test asks for.
struct GameLaunch {
  std::string storage;
  int serverPort = 0;
  std::string script;      // --script, when not empty
  bool headless = true;    // else a window (under Xvfb in the suite)
  bool tutorial = false;   // --no-tutorial unless asked for
  bool frameClock = true;  // --frame-clock: the run plays the same however busy the machine is
  std::vector<std::string> extra;

  std::vector<std::string> args() const;
};

// The built executables and assets of this build.
const char* gameExecutable();
const char* serverExecutable();
const char* assetFolder();

}  // namespace testsupport
