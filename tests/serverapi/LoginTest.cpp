/*
 * Covers registration, log-in and the stored credentials against a scripted server. Registration
 * stores the password it receives; log-in reads that record, sends it, then fetches the player and
 * sets the game service under the new session id. The record can sit in secure storage or, as an
 * older clear copy, in the local database, and both places are checked. Failures are told apart as
 * unreadable credentials, a refusal by the server, or an outage. Several tests also check that no
 * secret reaches the log.
 */
#include <optional>
#include <string>
#include <vector>

#include "ClientFixture.h"
#include "model/PlayerModel.h"
#include "platform/secure/SecureStorage.h"
#include "serverapi/LoginHandler.h"
#include "serverapi/RegistrationHandler.h"

using nlohmann::json;
using Outcome = LoginHandler::Outcome;

class LoginTest : public ClientFixture {
 protected:
  // The replies build on each other: the log-in reply names the session sid42, and the player
  // paths scripted below it contain that id. Changing one means changing the others.
  void scriptAccount() {
    server.onJson("/auth/register", R"({"password":"acct-secret-1"})");
    server.onJson("/auth/login", R"({"sessionid":"sid42"})");
    server.onJson("/player/sid42/get", playerJson("p1", 2, 10, 20, 3));
    server.onJson("/player/sid42/setgameservice", R"({"result":{"insync":true}})");
  }
  // Logs in with a fresh handler and pumps until the queue is empty.
  std::optional<LoginHandler::Outcome> loginOnce() {
    std::optional<LoginHandler::Outcome> result;
    // The handler has to live until the queue is empty, since replies for a destroyed handler are
    // dropped.
    LoginHandler handler;
    handler.login([&](LoginHandler::Outcome o) { result = o; });
    EXPECT_TRUE(pumpQueue());
    return result;
  }
  // Reads secure storage directly. CredentialStore::load() would not do, as it also finds a record
  // in the local database.
  std::optional<std::string> secureRecord() {
    return CredentialStore::Instance().secureStorage().read(CredentialStore::RECORD);
  }
  // Looks for the test passwords, the session id and the fixed password that registration sends.
  // New test secrets need one of these prefixes to be covered.
  void expectNoSecretLogged() {
    for (const auto& l : logLines) {
      EXPECT_EQ(l.find("acct-secret"), std::string::npos) << l;
      EXPECT_EQ(l.find("legacy-secret"), std::string::npos) << l;
      EXPECT_EQ(l.find("sid42"), std::string::npos) << l;
      EXPECT_EQ(l.find("muvo"), std::string::npos) << l;
    }
  }
};

TEST_F(LoginTest, FirstStartRegistersStoresTheRecordAndLogsInThenGetAndGameService) {
  scriptAccount();
  ASSERT_FALSE(CredentialStore::Instance().load().has_value());
  std::optional<bool> registered;
  RegistrationHandler registration;
  registration.registerNewPlayer([&](bool ok) { registered = ok; });
  ASSERT_TRUE(pumpQueue());
  ASSERT_EQ(registered, true);
  ASSERT_TRUE(secureRecord().has_value());
  // The password from the registration reply is stored wrapped in a JSON object under "pw", not as
  // bare text.
  EXPECT_EQ(json::parse(*secureRecord()), (json{{"pw", "acct-secret-1"}}));

  EXPECT_EQ(loginOnce(), Outcome::LoggedIn);
  EXPECT_EQ(paths(), (std::vector<std::string>{"/auth/register", "/auth/login", "/player/sid42/get",
                                               "/player/sid42/setgameservice"}));
  // The first request is the registration and the second the log-in, which must carry the password
  // just received.
  auto seen = server.seen();
  EXPECT_EQ(seen[0].body["password"], "muvo");
  EXPECT_EQ(seen[1].body["password"], "acct-secret-1");
  for (const auto& s : seen) EXPECT_EQ(s.body["clientversion"], 3);
  EXPECT_EQ(api->sessionId(), "sid42");
  EXPECT_EQ(api->playerId(), "p1");
  ASSERT_TRUE(ApplicationContext::Instance()->playerModel());
  EXPECT_EQ(ApplicationContext::Instance()->playerModel()->id(), "p1");
  EXPECT_TRUE(logged("playerid:p1"));
  expectNoSecretLogged();
}

TEST_F(LoginTest, NullTextInEitherStoreCountsAsNoCredentials) {
  scriptAccount();
  // Both stores hold the four letters "null", which is valid JSON but no record. load() has to
  // treat this like an absent entry.
  ASSERT_TRUE(CredentialStore::Instance().secureStorage().write(CredentialStore::RECORD, "null"));
  LocalDatabase::Instance()->setValue(CredentialStore::RECORD, "null");
  EXPECT_FALSE(CredentialStore::Instance().load().has_value());
  std::optional<Outcome> result;
  LoginHandler handler;
  handler.login([&](Outcome o) { result = o; });
  // Checked before any pumping, so the outcome must be set inside login() itself.
  EXPECT_EQ(result, Outcome::Unreadable) << "reported at once";
  ASSERT_TRUE(pumpQueue());
  EXPECT_TRUE(server.seen().empty());
}

TEST_F(LoginTest, UnparsableRecordFailsWithoutRequestAndKeepsTheRecordOutOfTheLog) {
  scriptAccount();
  // The missing quotes make the record unparsable. A parser's error text can quote its input, so
  // the log is checked for the password as well.
  ASSERT_TRUE(CredentialStore::Instance().secureStorage().write(CredentialStore::RECORD, "{\"pw\": acct-secret-2"));
  EXPECT_EQ(loginOnce(), Outcome::Unreadable);
  EXPECT_TRUE(server.seen().empty());
  EXPECT_TRUE(logged("error at parsing player creds"));
  expectNoSecretLogged();
}

TEST_F(LoginTest, LegacyLocalRecordLogsInAndMovesIntoSecureStorage) {
  scriptAccount();
  // Only the local database holds a record here, so log-in has to fall back to it and then move
  // it.
  LocalDatabase::Instance()->setValue(CredentialStore::RECORD, R"({"pw":"legacy-secret"})");
  EXPECT_EQ(loginOnce(), Outcome::LoggedIn);
  ASSERT_GE(server.seen().size(), 1u);
  EXPECT_EQ(server.seen()[0].body["password"], "legacy-secret");
  ASSERT_TRUE(secureRecord().has_value());
  EXPECT_EQ(json::parse(*secureRecord())["pw"], "legacy-secret");
  // Reopening makes the next check read what was saved, not what is still in memory.
  reopenStore();
  // The store writes none as the text "null".
  EXPECT_EQ(LocalDatabase::Instance()->findValue(CredentialStore::RECORD).value_or("null"), "null")
      << "the clear copy is gone from the saved store";
  expectNoSecretLogged();
}

TEST_F(LoginTest, ClearRemovesTheRecordEverywhere) {
  ASSERT_TRUE(CredentialStore::Instance().store("acct-secret-3"));
  // Written after store(), so that both places hold a record when clear() runs. A copy left in
  // either one would be found by load().
  LocalDatabase::Instance()->setValue(CredentialStore::RECORD, R"({"pw":"legacy-secret"})");
  CredentialStore::Instance().clear();
  EXPECT_FALSE(secureRecord().has_value());
  EXPECT_FALSE(CredentialStore::Instance().load().has_value());
}

// The order matters to callers: the handler's outcome arrives first, as "server unavailable", and
// the switch to the error state is requested after it.
TEST_F(LoginTest, LoginThatGivesUpReportsFalseBeforeTheServerErrorSwitch) {
  server.onJson("/auth/login", "{}", 500);
  ASSERT_TRUE(CredentialStore::Instance().store("acct-secret-4"));
  std::vector<std::string> order;
  StateMachineDispatcher::Instance().addEventListener(StateMachineDispatcher::SWITCH_STATE_REQUEST,
                                                      [&](platform::Event&) { order.push_back("switch"); });
  LoginHandler handler;
  handler.login([&](Outcome o) { order.push_back(LoginHandler::name(o)); });
  ASSERT_TRUE(pumpQueue());
  // The listener refers to the local `order`, and the dispatcher outlives this test, so it must be
  // removed before the test returns.
  StateMachineDispatcher::Instance().removeEventListeners(StateMachineDispatcher::SWITCH_STATE_REQUEST);
  EXPECT_EQ(order, (std::vector<std::string>{"server unavailable", "switch"}));
  EXPECT_EQ(server.count("/auth/login"), 4);
  expectNoSecretLogged();
}

TEST_F(LoginTest, RegistrationThatGivesUpLogsAndOnlyAsksForTheServerErrorSwitch) {
  // The body is valid JSON but not an object with a password, so registration gives up.
  server.onJson("/auth/register", "null");
  bool called = false;
  RegistrationHandler registration;
  registration.registerNewPlayer([&](bool) { called = true; });
  ASSERT_TRUE(pumpQueue());
  // On giving up, the registration callback is not run with false; it is not run at all. Code
  // waiting for it learns of the failure only through the state switch.
  EXPECT_FALSE(called);
  EXPECT_TRUE(logged("error registering"));
  EXPECT_EQ(switches, (std::vector<std::string>{"ose_apsm"}));
  EXPECT_FALSE(secureRecord().has_value());
}

TEST_F(LoginTest, ReplyForAHandlerThatIsGoneIsDropped) {
  scriptAccount();
  ASSERT_TRUE(CredentialStore::Instance().store("acct-secret-5"));
  bool called = false;
  {
    // The handler is destroyed at the end of this block, while its request is still queued. The
    // reply must then neither run the callback nor start the follow-up player request, so
    // /auth/login stays the only path.
    LoginHandler handler;
    handler.login([&](Outcome) { called = true; });
  }
  ASSERT_TRUE(pumpQueue());
  EXPECT_FALSE(called);
  EXPECT_EQ(paths(), (std::vector<std::string>{"/auth/login"}));
}

// Only the server's own refusal record counts against the account; every
// other way a log-in can fail is an outage.
TEST_F(LoginTest, OnlyTheServersRefusalRecordIsARefusal) {
  // Each row gives a reply and the outcome it must lead to. A refusal needs a record of type
  // "unauthorized" and a status outside the 5xx range: with 200 or 401 such a record refuses, with
  // 502 it counts as an outage. The status alone is not enough either, as a 401 with an empty
  // object is also an outage.
  struct Case {
    const char* name;
    int status;
    const char* body;
    Outcome expected;
  } cases[] = {
      {"wrong password", 401, R"({"msg":"unknown account","service":"kestrun","type":"unauthorized","code":401})",
       Outcome::Refused},
      {"refusal record in a 200 reply", 200, R"({"msg":"unknown account","service":"kestrun","type":"unauthorized"})",
       Outcome::Refused},
      {"503 without a body", 503, "", Outcome::Unavailable},
      {"503 from a proxy", 503, "<html>busy</html>", Outcome::Unavailable},
      {"500 internal record", 500, R"({"msg":"internal error","service":"kestrun","type":"internal","code":500})",
       Outcome::Unavailable},
      {"5xx that claims a refusal", 502, R"({"msg":"x","service":"gw","type":"unauthorized","code":502})",
       Outcome::Unavailable},
      {"401 without a record", 401, "{}", Outcome::Unavailable},
      {"other error record", 200, R"({"msg":"maintenance","service":"kestrun","type":"maintenance"})",
       Outcome::Unavailable},
      {"no session in the reply", 200, R"({"ok":true})", Outcome::Unavailable},
  };
  // Stored once for all cases; this works because no outcome, not even a refusal, makes the
  // handler change or remove the record.
  ASSERT_TRUE(CredentialStore::Instance().store("acct-secret-6"));
  for (const Case& c : cases) {
    // Replaces the reply scripted for the previous case.
    server.onJson("/auth/login", c.body, c.status);
    EXPECT_EQ(loginOnce(), c.expected) << c.name;
  }
  // Nothing answers at all.
  ServerAPI::init("http://127.0.0.1:1", "", 3, 3, 15000);
  EXPECT_EQ(loginOnce(), Outcome::Unavailable) << "transport failure";
  // The record is still the one stored before the first case, after both refusals and all the
  // outages.
  EXPECT_EQ(json::parse(*secureRecord()), (json{{"pw", "acct-secret-6"}})) << "the handler never touches the record";
  expectNoSecretLogged();
}
