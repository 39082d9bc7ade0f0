// A log-in outage in front of the real server: the game keeps its account and
// waits the outage out, however long it lasts.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "ServerConfig.h"
#include "support/StartupFixture.h"

namespace {
// Forwards everything to the server behind it, except that the first
// `failures` log-ins get a 503 or a 500 with the server's internal-error
// record, as an overloaded server or a failing proxy would answer.
class LoginOutageProxy {
 public:
  LoginOutageProxy(int serverPort, int failures) : _serverPort(serverPort), _failures(failures) {
    auto forward = [this](const httplib::Request& req, httplib::Response& res) {
      if (req.path == "/auth/login") {
        const int n = _logins++;
        if (n < _failures) {
          res.status = n % 2 ? 500 : 503;
          if (n % 2) res.set_content(R"({"msg":"internal error","service":"kestrun","type":"internal","code":500})", "application/json");
          return;
        }
      }
      httplib::Client upstream("127.0.0.1", _serverPort);
      auto r = req.method == "GET" ? upstream.Get(req.path) : upstream.Post(req.path, req.body, "application/json");
      if (!r) {
        res.status = 502;
        return;
      }
      res.status = r->status;
      res.set_content(r->body, "application/json");
    };
    _server.Get(R"(.*)", forward);
    _server.Post(R"(.*)", forward);
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoginOutageProxy() {
    _server.stop();
    _thread.join();
  }
  int port() const { return _port; }
  int logins() const { return _logins; }

 private:
  int _serverPort;
  int _failures;
  std::atomic<int> _logins{0};
  httplib::Server _server;
  int _port = 0;
  std::thread _thread;
};

}  // namespace

using LoginOutage = StartupFixture;

// Five rounds of failing log-ins (as many as the refusals that set an
// account aside): the game never registers, keeps the stored account byte for byte,
// backs off between rounds and logs in with it once the outage ends.
TEST_F(LoginOutage, OutageIsWaitedOutOnTheStoredAccount) {
  startServer();
  httplib::Client direct("127.0.0.1", port);
  const std::string registration = devserver::ServerConfig{}.registrationPassword;
  auto reg = direct.Post("/auth/register", nlohmann::json{{"password", registration}}.dump(), "application/json");
  ASSERT_TRUE(reg);
  ASSERT_EQ(reg->status, 200) << reg->body;
  const std::string password = nlohmann::json::parse(reg->body)["password"].get<std::string>();
  const auto secure = root / "client" / "secure";
  std::filesystem::create_directories(secure);
  const std::string record = nlohmann::json{{"pw", password}}.dump();
  {
    std::ofstream out(secure / "playercreds.rec", std::ios::trunc);
    out << record;
  }

  constexpr int kRounds = 5, kTriesPerRound = 4;
  LoginOutageProxy proxy(port, kRounds * kTriesPerRound);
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
  EXPECT_EQ(proxy.logins(), kRounds * kTriesPerRound + 1);
  EXPECT_EQ(readFile(secure / "playercreds.rec"), record);
  for (const auto& e : std::filesystem::directory_iterator(secure))
    EXPECT_EQ(e.path().filename().string().find("unusable"), std::string::npos) << e.path();
  EXPECT_EQ(log.find(password), std::string::npos) << "secrets never reach the log";
}
