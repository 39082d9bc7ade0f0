#pragma once
#include <string>

// The entry of the game executable: parses the flags, prepares the stage and
// the platform services, then runs the frame loop with `MainRoot` on top.
//   --assets <folder>    application folder (atlases, sounds, languages)
//   --storage <folder>   storage folder (local store, credentials, generated files)
//   --server <url>       game server address (default: the development server)
//   --frames N           stop after N frames (tests)
//   --screenshot <png>   write the last frame to a PNG at the end
//   --headless           no window (null display backend)
//   --request-delay <ms> wait before each server request from the start (tests)
//   --exit-when-running  stop once the running game's main menu is reached
//   --script <file>      play the script against the running game (ScriptRunner);
//                        a failed command ends the game with exit status 3
struct MainOptions {
  std::string assets, storage, server, screenshot, script;
  long frames = 0;
  int requestDelayMs = 0;  // 0: no limit
  bool headless = false;
  bool exitWhenRunning = false;
  bool ok = true;
  std::string error;
  static MainOptions parse(int argc, char** argv);
};

class Main {
 public:
  static int run(int argc, char** argv);
};
