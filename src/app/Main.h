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
//   --no-tutorial        play without the tutorial (scripted plays of other screens)
//   --frame-clock        every frame moves the game's clock (timers, tweens, the
//                        script's waits) by exactly 1/60 s and the next frame
//                        follows at once, so a play runs the same however busy
//                        the machine is; frames keep real time only while a
//                        server request or a store statement is under way
//   --script <file>      play the script against the running game (ScriptRunner);
//                        a failed command ends the game with exit status 3
// Exit status: 0 done, 1 stopped before the main menu with --exit-when-running,
// 2 bad flags, 3 no window or a failed script command, 4 no game assets in the
// application folder, 128 + n stopped by signal n (SIGTERM, SIGINT), after a
// clean shutdown.
struct MainOptions {
  std::string assets, storage, server, screenshot, script;
  long frames = 0;
  int requestDelayMs = 0;  // 0: no limit
  bool headless = false;
  bool exitWhenRunning = false;
  bool noTutorial = false;
  bool frameClock = false;
  bool ok = true;
  std::string error;
  static MainOptions parse(int argc, char** argv);
};

class Main {
 public:
  static int run(int argc, char** argv);
};
