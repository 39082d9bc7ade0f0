// Registration, log-in and the own player against the local development
// server, run inside the test process on a free loopback port.
#ifdef KESTRUN_SERVER_EXE
#include <optional>

#include "DevServerFixture.h"
#include "model/PlayerModel.h"
#include "serverapi/LoginHandler.h"
#include "serverapi/RegistrationHandler.h"

using DevServerLoginTest = DevServerFixture;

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
