// A log-in outage in front of the real server: the game keeps its account and
// waits the outage out, however long it lasts.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "support/StandInServer.h"
#include "support/StartupFixture.h"

namespace {
// In front of the server, the first `failures` log-ins get a 503 or a 500 with
// the server's internal-error record, as an overloaded server or a failing
// proxy would answer.
StandInServer::Before failingLogins(int failures) {
  return [failures](const std::string& path, int index) -> std::optional<StandInServer::Reply> {
    if (path != "/auth/login" || index >= failures) return std::nullopt;
    if (index % 2 == 0) return StandInServer::Reply{503, ""};
    return StandInServer::Reply{500, R"({"msg":"internal error","service":"kestrun","type":"internal","code":500})"};
  };
}

}  // namespace

using LoginOutage = StartupFixture;

// Five rounds of failing log-ins (as many as the refusals that set an
// account aside): the game never registers, keeps the stored account byte for byte,
// backs off between rounds and logs in with it once the outage ends.
TEST_F(LoginOutage, OutageIsWaitedOutOnTheStoredAccount) {
  startServer();
  const std::string password = registerAccount();
  ASSERT_FALSE(password.empty());
  const auto secure = root / "client" / "secure";
  std::filesystem::create_directories(secure);
  const std::string record = nlohmann::json{{"pw", password}}.dump();
  {
    std::ofstream out(secure / "playercreds.rec", std::ios::trunc);
    out << record;
  }

  constexpr int kRounds = 5, kTriesPerRound = 4;
  StandInServer proxy(port, failingLogins(kRounds * kTriesPerRound));
  const int realPort = port;
  port = proxy.port();  // the game talks to the proxy
  auto game = startGame("game.log");
  port = realPort;
  const int rc = game->wait(std::chrono::seconds(120));
  const std::string log = game->output();
  ASSERT_EQ(rc, 0) << log;
  EXPECT_NE(log.find("running game reached"), std::string::npos);
  EXPECT_EQ(count(log, "registering a new player"), 0) << log;
  EXPECT_EQ(count(log, "kept aside"), 0);
  EXPECT_GE(count(log, "log-in unavailable"), kRounds);
  EXPECT_NE(log.find("next ping in 8000 ms"), std::string::npos) << "rounds back off up to the cap";
  EXPECT_EQ(proxy.count("/auth/login"), kRounds * kTriesPerRound + 1);
  EXPECT_EQ(readFile(secure / "playercreds.rec"), record);
  for (const auto& e : std::filesystem::directory_iterator(secure))
    EXPECT_EQ(e.path().filename().string().find("unusable"), std::string::npos) << e.path();
  EXPECT_EQ(log.find(password), std::string::npos) << "secrets never reach the log";
}
