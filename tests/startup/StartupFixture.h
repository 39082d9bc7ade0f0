#pragma once
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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

#include "ChildProcess.h"
#include "ServerConfig.h"

// The whole of a file the game or the server wrote.
inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A fresh server data folder, a clean game storage folder and a free port.
class StartupFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    root = std::filesystem::temp_directory_path() / ("kestrun_startup_" + std::to_string(rd()));
    std::filesystem::create_directories(root);
    port = freePort();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override {
    server.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  static int freePort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);
    return ntohs(a.sin_port);
  }

  void startServer(const std::string& logName = "server.log") {
    server = std::make_unique<ChildProcess>(
        std::vector<std::string>{KESTRUN_SERVER_EXE, "--data", (root / "server").string(), "--port",
                                 std::to_string(port), "--hash-cost", "min"},
        (root / logName).string());
    ASSERT_TRUE(server->waitForOutput("listening", std::chrono::seconds(20))) << server->output();
  }

  // On the wall clock, not the frame clock: these runs meet a server that the
  // test starts, stops or holds back in real time.
  std::unique_ptr<ChildProcess> startGame(const std::string& logName, int requestDelayMs = 0, long frames = 60L * 90) {
    return std::make_unique<ChildProcess>(
        std::vector<std::string>{KESTRUN_GAME_EXE, "--request-delay", std::to_string(requestDelayMs), "--headless", "--assets", KESTRUN_ASSET_DIR, "--storage",
                                 (root / "client").string(), "--server", "http://127.0.0.1:" + std::to_string(port),
                                 "--exit-when-running", "--frames", std::to_string(frames)},
        (root / logName).string());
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
