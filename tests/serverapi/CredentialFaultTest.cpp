/*
 * Breaks the place where the player's credentials are kept, then registers or logs in against the
 * scripted server. The faults are made with real files: a folder where the record belongs, a
 * folder without write permission, or damaged text in the record. The registration tests let
 * virtual time pass with runFor, mend the store and let more time pass, counting requests to see
 * that only one account is made. The record tests follow what load and the log-in do with damaged
 * text.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "ClientFixture.h"
#include "platform/secure/SecureStorage.h"
#include "serverapi/LoginHandler.h"
#include "serverapi/RegistrationHandler.h"
#include "statemachines/application/StartupProgress.h"

namespace fs = std::filesystem;
using nlohmann::json;

// A device whose credential record cannot be written or read.
class CredentialFaultTest : public ClientFixture {
 protected:
  // Runs the game thread for virtualMs of virtual time (transfers in real time).
  void runFor(double virtualMs) {
    // The end is fixed in virtual time; the guard in the loop only bounds the number of turns in
    // case the clock stops moving.
    const double end = platform::Clock::nowMs() + virtualMs;
    for (int guard = 0; guard < 100000 && platform::Clock::nowMs() < end; ++guard) {
      platform::runPollers();
      platform::TimerScheduler::instance().poll();
      // While a transfer is under way the virtual clock stands still and real time passes instead.
      // Otherwise the jump below could run a timeout off before the loopback server had a chance
      // to answer.
      if (platform::HttpClient::shared().inFlight() > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        continue;
      }
      double next = platform::TimerScheduler::instance().msUntilNext();
      // Jumps straight to the next timer, but not past the end. With 60000 ms to go and a timer
      // due in 2000, the step is 2000 and 58000 remain; a negative value means that no timer is
      // set, and the step is all that remains.
      double step = next < 0 ? end - platform::Clock::nowMs() : std::min(next, end - platform::Clock::nowMs());
      platform::Clock::advance(std::max(step, 0.0));
    }
    // The loop ends right after its last jump, so the pollers get one more turn here.
    platform::runPollers();
  }
  fs::path recordFile(const fs::path& secure) const { return secure / (std::string(CredentialStore::RECORD) + ".rec"); }
};

TEST_F(CredentialFaultTest, RegistrationThatCannotKeepItsCredentialsWaitsForTheStoreAndRegistersOnce) {
  server.onJson("/auth/register", R"({"password":"acct-secret-1"})");
  // Each case breaks the store in its own way and hands the folder it used to mend, which undoes
  // just that fault.
  struct Case {
    const char* name;
    std::function<fs::path()> breakStore;  // the secure folder to use
    std::function<void(const fs::path&)> mend;
  };
  const Case cases[] = {
      {"record is a folder",
       [&] {
         fs::path secure = folder / "secure1";
         // The inner folder keeps the record's place from being empty, so neither a plain remove
         // nor renaming a file over it can succeed.
         fs::create_directories(recordFile(secure) / "inside");
         return secure;
       },
       [&](const fs::path& secure) { fs::remove_all(recordFile(secure)); }},
      {"its folder is a file",
       [&] {
         fs::path secure = folder / "secure2";
         // With a plain file under this name, the folder for the record cannot be created.
         std::ofstream(secure) << "x";
         return secure;
       },
       [&](const fs::path& secure) { fs::remove(secure); }},
      {"storage folder read-only",
       [&] {
         fs::path ro = folder / "ro";
         fs::create_directories(ro);
         // Without the write bit nothing can be created inside; the execute bit still lets paths
         // through it be looked up. Mending restores all rights, which the clean-up of the temp
         // folder needs too.
         fs::permissions(ro, fs::perms::owner_read | fs::perms::owner_exec);
         return ro / "secure";
       },
       [&](const fs::path& secure) { fs::permissions(secure.parent_path(), fs::perms::owner_all); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.name) == "storage folder read-only" && ::geteuid() == 0) continue;  // root writes anyway
    const fs::path secure = c.breakStore();
    CredentialStore::init(secure);
    // The server is shared by all cases and keeps counting, so each case compares with the count
    // at its own start.
    const int before = server.count("/auth/register");
    std::optional<bool> registered;
    RegistrationHandler registration;
    registration.registerNewPlayer([&](bool ok) { registered = ok; });
    runFor(60000);
    EXPECT_EQ(server.count("/auth/register"), before) << "nothing registered while the store refuses";
    // The callback has not run at all: waiting for the store is reported neither as success nor as
    // failure.
    EXPECT_FALSE(registered.has_value());
    EXPECT_TRUE(registration.waitingForStore());
    EXPECT_EQ(StartupProgress::lastText(), RegistrationHandler::STORE_FAILED_TEXT);
    EXPECT_TRUE(logged("credentials cannot be stored on this device"));

    c.mend(secure);
    // Nobody calls registerNewPlayer again. The waiting handler has to notice the mended store by
    // itself within 20 virtual seconds.
    runFor(20000);
    EXPECT_EQ(server.count("/auth/register"), before + 1);
    EXPECT_EQ(registered, true);
    ASSERT_TRUE(CredentialStore::Instance().load().has_value());
    EXPECT_EQ(json::parse(*CredentialStore::Instance().load())["pw"], "acct-secret-1");
  }
  EXPECT_TRUE(switches.empty());
}

TEST_F(CredentialFaultTest, APasswordThatCouldNotBeWrittenIsKeptUntilTheStoreTakesIt) {
  const fs::path secure = folder / "secure";
  // The store is sound at this point, so the registration passes its first check and the request
  // goes out; the fault comes only with the answer.
  CredentialStore::init(secure);
  // The record turns into a folder between the check and the reply.
  server.on("/auth/register", [&](const ScriptedServer::Seen&, int) {
    std::error_code ec;
    // Takes away a record file, if there is one, so that a folder can have its name. Errors are
    // ignored, as there may be nothing to remove.
    fs::remove(recordFile(secure), ec);
    fs::create_directories(recordFile(secure) / "inside", ec);
    return ScriptedServer::Reply{200, R"({"password":"acct-secret-2"})"};
  });
  std::optional<bool> registered;
  RegistrationHandler registration;
  registration.registerNewPlayer([&](bool ok) { registered = ok; });
  runFor(60000);
  // One request in a whole virtual minute, although the password could not be written: the handler
  // does not ask for another account.
  EXPECT_EQ(server.count("/auth/register"), 1);
  EXPECT_FALSE(registered.has_value());
  EXPECT_TRUE(switches.empty()) << "no give-up that would register again";

  fs::remove_all(recordFile(secure));
  runFor(20000);
  EXPECT_EQ(registered, true);
  // Still one request after the mending, so the password stored now is the one from the first
  // reply, held by the client in the meantime.
  EXPECT_EQ(server.count("/auth/register"), 1);
  EXPECT_EQ(json::parse(*CredentialStore::Instance().load())["pw"], "acct-secret-2");
  for (const auto& l : logLines) EXPECT_EQ(l.find("acct-secret"), std::string::npos) << l;
}

TEST_F(CredentialFaultTest, ARecordThatCannotBeReadCountsAsNoneAndIsKeptAside) {
  server.onJson("/auth/login", R"({"sessionid":"sid42"})");
  // Records are written through the storage itself, below the credential store, so any text can be
  // put there.
  auto& secure = CredentialStore::Instance().secureStorage();
  const std::string records[] = {
      R"({"pw": "", "since": 1e999})",
      R"({"pw": ""})",
      R"(["acct-secret-3"])",
      R"({"pw": "acct-secr)",
      R"({"since": tru, "pw": "acct-secret-3"})",
  };
  // Every record is set aside twice, by load and then by the log-in, and the count is taken
  // between the two. For the third record, with index 2, that makes 2 * 2 + 1 = 5 copies.
  for (const std::string& record : records) {
    SCOPED_TRACE(record.size());
    ASSERT_TRUE(secure.write(CredentialStore::RECORD, record));
    EXPECT_FALSE(CredentialStore::Instance().load().has_value());
    EXPECT_FALSE(secure.read(CredentialStore::RECORD).has_value());
    // Each record set aside keeps a copy of its own; none replaces another.
    std::vector<std::string> kept;
    for (const auto& e : std::filesystem::directory_iterator(secure.folder())) {
      // The stem is the file name without its extension, which is the name the storage reads by.
      const std::string name = e.path().stem().string();
      if (name.rfind(std::string(CredentialStore::UNUSABLE_RECORD) + ".", 0) == 0) kept.push_back(*secure.read(name));
    }
    // Two per record before this one (read, then read again by the log-in).
    EXPECT_EQ(kept.size(), static_cast<std::size_t>(2 * (&record - records) + 1));
    EXPECT_NE(std::find(kept.begin(), kept.end(), record), kept.end());
    // The log-in finds none and says so at once, without asking the server.
    ASSERT_TRUE(secure.write(CredentialStore::RECORD, record));
    std::optional<LoginHandler::Outcome> result;
    LoginHandler handler;
    handler.login([&](LoginHandler::Outcome o) { result = o; });
    // Compared without pumping, so the outcome must have been given inside the call to login.
    EXPECT_EQ(result, LoginHandler::Outcome::Unreadable);
  }
  // A bad record of an earlier installation in the local store goes the same way.
  LocalDatabase::Instance()->setValue(CredentialStore::RECORD, R"({"password":"acct-secret-3","n":1e999})");
  // The last log-in has set the secure record aside, so load finds none there and turns to the
  // local store.
  EXPECT_FALSE(CredentialStore::Instance().load().has_value());
  // A missing value and a stored "null" count alike as cleared.
  EXPECT_EQ(LocalDatabase::Instance()->findValue(CredentialStore::RECORD).value_or("null"), "null");
  EXPECT_EQ(server.count("/auth/login"), 0);
  EXPECT_TRUE(logged("kept aside as playercreds.unusable"));
  for (const auto& l : logLines) EXPECT_EQ(l.find("acct-secret"), std::string::npos) << l;
}

// A record damaged beside a sound password (padding or any other bytes after
// it, a number no double holds in another key, the record cut short after the
// password) still holds the account: it is read, left as it is, and the
// log-in uses its password.
TEST_F(CredentialFaultTest, ARecordDamagedBesideItsPasswordStillLogsIn) {
  server.onJson("/auth/login", R"({"sessionid":"sid42"})");
  auto& secure = CredentialStore::Instance().secureStorage();
  using namespace std::string_literals;
  // The s suffix makes strings of the literals' full length. Without it, those with a zero byte
  // inside would end at that byte and the damage after it would be lost.
  const std::string records[] = {
      "{\"pw\": \"acct-secret-4\"}\0\0\0\0"s,
      R"({"pw": "acct-secret-4", "since": 1e999})",
      R"({"since": -1e999, "pw": "acct-secret-4", "more": [1e400, "1e999"]})",
      "{\"pw\": \"acct-secret-4\", \"n\": 1e999}\n\0"s,
      "{\"pw\": \"acct-secret-4\"}\0junk"s,
      "{\"pw\": \"acct-secret-4\"}\x01\xfe garbage {\"pw\": \"other\"}"s,
      R"({"pw": "acct-secret-4")",
      R"({"pw": "acct-secret-4", "since": 17)",
  };
  for (const std::string& record : records) {
    SCOPED_TRACE(record.size());
    ASSERT_TRUE(secure.write(CredentialStore::RECORD, record));
    // load returns the text as stored, with the damaged bytes still in it; taking out the password
    // is left to the log-in.
    EXPECT_EQ(CredentialStore::Instance().load(), record);
    const int before = server.count("/auth/login");
    std::optional<LoginHandler::Outcome> result;
    LoginHandler handler;
    handler.login([&](LoginHandler::Outcome o) { result = o; });
    ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result, LoginHandler::Outcome::LoggedIn);
    ASSERT_EQ(server.count("/auth/login"), before + 1);
    nlohmann::json sent;
    // Each log-in request overwrites the one before, so the body left over is that of this
    // record's log-in.
    for (const auto& seen : server.seen())
      if (seen.path == "/auth/login") sent = seen.body;
    // For the record with a second object after the damage, this also shows that the first
    // password is used and not "other".
    EXPECT_EQ(sent["password"], "acct-secret-4");
    EXPECT_EQ(secure.read(CredentialStore::RECORD), record) << "the record is left as it is";
  }
  // No copy was set aside for any of the records, unlike in the test before.
  for (const auto& e : std::filesystem::directory_iterator(secure.folder()))
    EXPECT_EQ(e.path().filename().string().find("unusable"), std::string::npos) << e.path();
  EXPECT_FALSE(logged("error at parsing player creds"));
  EXPECT_TRUE(logged("the record is damaged after its password"));
  for (const auto& l : logLines) EXPECT_EQ(l.find("acct-secret"), std::string::npos) << l;
}
