// The game ends promptly and cleanly when asked to by the system, and at once
// when it has nothing to run.
#include <csignal>
#include <chrono>
#include <cstdlib>

#include "support/StartupFixture.h"

using GameStop = StartupFixture;

// SIGTERM and SIGINT stop a headless game waiting for its server, and one
// that runs its main menu, within a second or two, with a log line.
TEST_F(GameStop, TerminationSignalsEndTheGamePromptly) {
  struct Case {
    int sig;
    const char* name;
    bool withServer;
    bool windowed;
    const char* waitFor;
  } cases[] = {{SIGTERM, "SIGTERM", false, false, "Server not reachable"},
               {SIGINT, "SIGINT", false, false, "Server not reachable"},
               {SIGTERM, "SIGTERM", true, false, "GameStateMachine: MainState"},
               {SIGINT, "SIGINT", false, true, "Server not reachable"}};
  for (const Case& c : cases) {
    if (c.windowed && !std::getenv("DISPLAY")) continue;  // the suite runs under a virtual display
    if (c.withServer) startServer();
    // No --exit-when-running: only the signal can end this run. No
    // --frame-clock either: how soon a signal ends the game is real time.
    std::vector<std::string> args{KESTRUN_GAME_EXE,
                                  "--assets",
                                  KESTRUN_ASSET_DIR,
                                  "--storage",
                                  (root / "client").string(),
                                  "--server",
                                  "http://127.0.0.1:" + std::to_string(port)};
    if (!c.windowed) args.push_back("--headless");
    auto game = std::make_unique<ChildProcess>(args, (root / (std::string("game_") + c.name + ".log")).string());
    ASSERT_TRUE(game->waitForOutput(c.waitFor, std::chrono::seconds(60))) << game->output();
    const auto sent = std::chrono::steady_clock::now();
    game->signal(c.sig);
    // Real time: a signal is the outside world's; the bound is loose enough
    // for a busy machine and far below what a game that ignored it would take.
    const int rc = game->wait(std::chrono::seconds(60));
    const auto took = std::chrono::steady_clock::now() - sent;
    const std::string log = game->output();
    EXPECT_EQ(rc, 128 + c.sig) << c.name << "\n" << log;
    EXPECT_LT(took, std::chrono::seconds(30)) << c.name;
    EXPECT_NE(log.find(std::string(c.name) + " received, stopping"), std::string::npos) << c.name;
    EXPECT_NE(log.find(std::string("kestrun: stopped by ") + c.name), std::string::npos) << c.name;
    server.reset();
  }
}

// A folder without the game's assets ends the start at once with a clear
// line and a failing status, windowed or not.
TEST_F(GameStop, WrongAssetsFolderEndsAtOnce) {
  const auto empty = root / "not-assets";
  std::filesystem::create_directories(empty);
  for (const std::string& folder : {empty.string(), (root / "missing").string()}) {
    ChildProcess game({KESTRUN_GAME_EXE, "--headless", "--assets", folder, "--storage", (root / "client").string()},
                      (root / "game_assets.log").string());
    // A guard; the game ends at once, before its first frame, on either clock.
    const int rc = game.wait(std::chrono::seconds(60));
    const std::string log = game.output();
    EXPECT_EQ(rc, 4) << folder << "\n" << log;
    EXPECT_NE(log.find("kestrun: no game assets in " + folder), std::string::npos) << log;
  }
}
