#pragma once
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/StartupFixture.h"

// Runs the real game executable with play scripts against the real local
// server started by the fixture, on the frame clock: a script's waits and
// time-outs count the game's frames, so a play runs the same on a busy
// machine. The wall clock only guards against a game that hangs.
class ScriptFixture : public StartupFixture {
 public:
  // From the main menu through the dealt ticket's preview and the garage to
  // the race's start lights.
  static constexpr const char* INTO_THE_RACE_FROM_MAIN_MENU =
      "state MainState 60000\n"
      "tap startrace 5000\n"
      "state RacePreviewState 15000\n"
      "tap selectcar 10000\n"
      "state GarageState 10000\n"
      "tap finalystartrace 5000\n"
      "state RPMGameState 30000\n";

 protected:
  struct Run {
    int rc = -1;
    std::string log;
  };

  // Starts the game headless (or in a window) on the script, with a storage
  // folder of its own, so that several runs can go at once.
  // Plays of other screens run without the tutorial unless asked for it.
  std::unique_ptr<ChildProcess> launch(const std::string& name, const std::string& text, bool window = false,
                                       bool tutorial = false) {
    const std::string path = (root / name).string();
    std::ofstream(path) << text;
    testsupport::GameLaunch launch;
    launch.storage = (root / (name + ".client")).string();
    launch.serverPort = port;
    launch.script = path;
    launch.headless = !window;
    launch.tutorial = tutorial;
    return std::make_unique<ChildProcess>(launch.args(), (root / (name + ".log")).string());
  }

  static Run finish(ChildProcess& game) {
    Run run;
    // A guard against a hung game only: the script's own time-outs end a run.
    run.rc = game.wait(std::chrono::seconds(300));
    run.log = game.output();
    return run;
  }

  Run play(const std::string& name, const std::string& text, bool window = false) {
    return finish(*launch(name, text, window));
  }

  // The scripts run side by side; the results in their order.
  std::vector<Run> playAll(const std::vector<std::string>& texts) {
    std::vector<std::unique_ptr<ChildProcess>> games;
    for (std::size_t i = 0; i < texts.size(); ++i)
      games.push_back(launch("script" + std::to_string(i) + ".txt", texts[i]));
    std::vector<Run> runs;
    for (auto& g : games) runs.push_back(finish(*g));
    return runs;
  }

  static bool has(const std::string& log, const std::string& text) { return log.find(text) != std::string::npos; }

  // The developer rows of the settings, from the main menu back to it:
  // the cheat that raises the player's level.
  static constexpr const char* CHEAT_FROM_MAIN_MENU =
      "tap settings 5000\n"
      "state SettingsState 5000\n"
      "wait 500\n"
      "drag 480 550 480 80 600\n"
      "wait 600\n"
      "drag 480 550 480 80 600\n"
      "wait 600\n"
      "tap cheat 5000\n"
      "wait 1500\n"
      "tap backbutton 10000\n"
      "state MainState 5000\n";
  // Delete player, the server-error screen, and the new player's main menu.
  static constexpr const char* DELETE_PLAYER_FROM_MAIN_MENU =
      "tap settings 5000\n"
      "state SettingsState 5000\n"
      "drag 480 560 480 120 300   # the developer rows are further down the list\n"
      "wait 600\n"
      "drag 480 560 480 120 300   # to its end\n"
      "wait 1200\n"
      "tap deleteplayer 5000\n"
      "state AppErrorState 10000\n"
      "wait 300\n"
      "tap servererror.ok 5000\n"
      "state MainState 60000\n";
};
