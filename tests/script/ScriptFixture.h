#pragma once
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "startup/StartupFixture.h"

// Runs the real game executable with a play script against the real local
// server started by the fixture.
class ScriptFixture : public StartupFixture {
 protected:
  struct Run {
    int rc = -1;
    std::string log;
  };

  std::string writeScript(const std::string& name, const std::string& text) {
    const std::string path = (root / name).string();
    std::ofstream(path) << text;
    return path;
  }

  // Headless unless a window is asked for; the storage folder is shared by
  // the runs of one test, so only the first registers a player.
  Run play(const std::string& name, const std::string& text, bool window = false) {
    std::vector<std::string> args{KESTRUN_GAME_EXE, "--assets", KESTRUN_ASSET_DIR, "--storage",
                                  (root / "client").string(), "--server", "http://127.0.0.1:" + std::to_string(port),
                                  "--script", writeScript(name, text)};
    if (!window) args.push_back("--headless");
    ChildProcess game(args, (root / (name + ".log")).string());
    Run run;
    run.rc = game.wait(std::chrono::seconds(90));
    run.log = game.output();
    return run;
  }

  static bool has(const std::string& log, const std::string& text) { return log.find(text) != std::string::npos; }
};
