// Registration, log-in and the own player against the local development
// server, run inside the test process on a free loopback port.
#ifdef KESTRUN_SERVER_EXE
#include <memory>
#include <optional>
#include <thread>

#include "ClientFixture.h"
#include "GameServer.h"
#include "HttpServer.h"
#include "model/PlayerModel.h"
#include "serverapi/LoginHandler.h"
#include "serverapi/RegistrationHandler.h"

class DevServerLoginTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    devserver::ServerConfig config;
    config.dataDir = (folder / "server").string();
    config.port = 0;
    config.hashCost = devserver::HashCost::minimal();
    game = std::make_unique<devserver::GameServer>(config);
    http = std::make_unique<devserver::HttpServer>(*game);
    port = http->bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    thread = std::thread([this] { http->run(); });
    ServerAPI::init("http://127.0.0.1:" + std::to_string(port), "", 3, 3, 15000);
  }
  void TearDown() override {
    ServerAPI::destroyInstance();  // no request left running against the server
    if (http) http->stop();
    if (thread.joinable()) thread.join();
    http.reset();
    game.reset();
    ClientFixture::TearDown();
  }
  std::unique_ptr<devserver::GameServer> game;
  std::unique_ptr<devserver::HttpServer> http;
  std::thread thread;
  int port = -1;
};

TEST_F(DevServerLoginTest, RegisterLoginAndOwnPlayer) {
  std::optional<bool> registered;
  std::optional<LoginHandler::Outcome> loggedIn;
  RegistrationHandler registration;
  registration.registerNewPlayer([&](bool ok) { registered = ok; });
  ASSERT_TRUE(pumpUntil([&] { return registered.has_value() && api->queueLength() == 0; }, 30000));
  ASSERT_EQ(registered, true);

  LoginHandler login;
  login.login([&](LoginHandler::Outcome o) { loggedIn = o; });
  ASSERT_TRUE(pumpUntil([&] { return loggedIn.has_value() && api->queueLength() == 0; }, 30000));
  ASSERT_EQ(loggedIn, LoginHandler::Outcome::LoggedIn);
  EXPECT_FALSE(api->sessionId().empty());
  const auto& player = ApplicationContext::Instance()->playerModel();
  ASSERT_TRUE(player);
  ASSERT_TRUE(player->id().has_value());
  EXPECT_EQ(api->playerId(), *player->id());
  EXPECT_TRUE(switches.empty());

  // The local server's answers to a wrong password and an unknown player are
  // what the client takes as a refusal.
  for (const char* pw : {"wrong", "nobody.secret"}) {
    std::optional<std::string> real = CredentialStore::Instance().load();
    ASSERT_TRUE(real);
    const std::string id = nlohmann::json::parse(*real)["pw"].get<std::string>();
    const std::string bad = std::string(pw) == "wrong" ? id.substr(0, id.find('.')) + ".wrong" : pw;
    ASSERT_TRUE(CredentialStore::Instance().store(bad));
    std::optional<LoginHandler::Outcome> refused;
    LoginHandler again;
    again.login([&](LoginHandler::Outcome o) { refused = o; });
    ASSERT_TRUE(pumpUntil([&] { return refused.has_value() && api->queueLength() == 0; }, 30000));
    EXPECT_EQ(refused, LoginHandler::Outcome::Refused) << pw;
    ASSERT_TRUE(CredentialStore::Instance().store(id));
  }
}
#endif
