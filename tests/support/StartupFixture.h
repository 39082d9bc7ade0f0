#pragma once
// The game and the server as separate processes, as a player's machine runs
// them: a fresh server data folder, a clean game storage folder and a free port.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "ServerConfig.h"
#include "support/ChildProcess.h"
#include "support/FreePort.h"
#include "support/GameLaunch.h"
#include "support/ServerProcess.h"

using testsupport::ChildProcess;

// The whole of a file the game or the server wrote.
inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class StartupFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    root = std::filesystem::temp_directory_path() / ("kestrun_startup_" + std::to_string(rd()));
    std::filesystem::create_directories(root);
    port = testsupport::freePort();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override {
    server.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  void startServer(const std::string& logName = "server.log") {
    std::string why;
    server = testsupport::startServerProcess(root / "server", port, (root / logName).string(), &why);
    ASSERT_NE(server, nullptr) << why;
  }

  // Which clock the game runs on: its frame clock, so that a run plays the
  // same however busy the machine is, or the wall clock, for a run that meets
  // a server or a store the test starts, stops or holds back in real time.
  enum class GameClock { Frame, Wall };

  // The game with the tutorial, quitting once the running game is reached
  // (or after `frames`); each request waits requestDelayMs on the game's clock.
  std::unique_ptr<ChildProcess> startGame(const std::string& logName, GameClock clock = GameClock::Frame,
                                          int requestDelayMs = 0, long frames = 60L * 90) {
    testsupport::GameLaunch launch;
    launch.storage = (root / "client").string();
    launch.serverPort = port;
    launch.tutorial = true;
    launch.frameClock = clock == GameClock::Frame;
    launch.extra = {"--request-delay", std::to_string(requestDelayMs), "--exit-when-running", "--frames",
                    std::to_string(frames)};
    return std::make_unique<ChildProcess>(launch.args(), (root / logName).string());
  }

  // Registers an account on the running server, as the game would, and
  // answers its password.
  std::string registerAccount() {
    httplib::Client direct("127.0.0.1", port);
    const std::string registration = devserver::ServerConfig{}.registrationPassword;
    auto reg = direct.Post("/auth/register", nlohmann::json{{"password", registration}}.dump(), "application/json");
    EXPECT_TRUE(reg);
    if (!reg) return {};
    EXPECT_EQ(reg->status, 200) << reg->body;
    return nlohmann::json::parse(reg->body, nullptr, false).value("password", "");
  }

  static int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
  }

  std::filesystem::path root;
  int port = 0;
  std::unique_ptr<ChildProcess> server;
};
