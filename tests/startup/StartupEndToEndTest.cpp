#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/StandInServer.h"
#include "support/StartupFixture.h"

namespace {
constexpr auto kBound = std::chrono::seconds(60);  // a guard against a hung game: a start-up ends by itself

const char* kCatalogueSteps[] = {
    "ServerDataState::loadCars",         "ServerDataState::getavailableitems",      "ServerDataState::getrules",
    "ServerDataState::getalltracktypes", "ServerDataState::getavailabletrackparts", "ServerDataState::gettrack",
    "ServerDataState::getavailablecars"};

}  // namespace

using StartupEndToEnd = StartupFixture;

// A clean device registers, logs in, loads every catalogue and reaches the
// main menu; the next start logs in with the stored account.
TEST_F(StartupEndToEnd, FirstStartRegistersAndSecondStartLogsInWithStoredAccount) {
  startServer();
  auto first = startGame("game1.log");
  ASSERT_TRUE(first->started());
  const int rc1 = first->wait(kBound);
  const std::string log1 = first->output();
  ASSERT_EQ(rc1, 0) << log1;
  EXPECT_EQ(count(log1, "registering a new player"), 1);
  EXPECT_NE(log1.find("Login success: true"), std::string::npos);
  for (const char* step : kCatalogueSteps) EXPECT_NE(log1.find(step), std::string::npos) << step;
  EXPECT_NE(log1.find("mesh pools of 200 meshes made"), std::string::npos);
  EXPECT_NE(log1.find("GameStateMachine: MainState"), std::string::npos);
  EXPECT_NE(log1.find("running game reached"), std::string::npos);
  const auto record = root / "client" / "secure" / "playercreds.rec";
  ASSERT_TRUE(std::filesystem::exists(record));
  const std::string account = readFile(record);
  // Secrets never reach the log.
  EXPECT_EQ(log1.find(account), std::string::npos);

  auto second = startGame("game2.log");
  const int rc2 = second->wait(kBound);
  const std::string log2 = second->output();
  ASSERT_EQ(rc2, 0) << log2;
  EXPECT_EQ(count(log2, "registering a new player"), 0) << log2;
  EXPECT_EQ(count(log2, "/auth/register"), 0);
  EXPECT_NE(log2.find("Login success: true"), std::string::npos);
  EXPECT_NE(log2.find("running game reached"), std::string::npos);
  EXPECT_EQ(readFile(record), account);
}

// No server at launch: the game backs off between pings, tells the player,
// and goes on to the main menu once the server is up.
TEST_F(StartupEndToEnd, ServerAbsentAtLaunchIsWaitedForWithBackoff) {
  // Wall clock: the server comes up in real time, and the pings counted below
  // are those of the real time it took (on the frame clock the pauses fly by).
  auto game = startGame("game.log", GameClock::Wall);
  ASSERT_TRUE(game->waitForOutput("next ping in 2000 ms", std::chrono::seconds(30))) << game->output();
  startServer();
  const int rc = game->wait(kBound);
  const std::string log = game->output();
  ASSERT_EQ(rc, 0) << log;
  EXPECT_NE(log.find("The game server cannot be reached"), std::string::npos);
  EXPECT_NE(log.find("running game reached"), std::string::npos);
  EXPECT_EQ(count(log, "registering a new player"), 1);
  // Between two failed tries there is a pause: far fewer than one ping per frame.
  EXPECT_LT(count(log, "request created: http://127.0.0.1:" + std::to_string(port) + "/ping"), 12);
}

// The server goes away in the middle of start-up: the failing request waits
// behind the connection notice, and start-up completes once the server is
// back, on the same account, with nothing loaded twice.
TEST_F(StartupEndToEnd, ServerStoppedDuringStartupIsRecoveredFrom) {
  startServer();
  // Each request waits 300 ms, so the catalogue loading is long enough to
  // take the server away in its middle. Wall clock: the test stops the server
  // in real time, and on the frame clock those waits would pass in no time.
  auto game = startGame("game.log", GameClock::Wall, 300);
  ASSERT_TRUE(game->waitForOutput("ServerDataState::loadCars", std::chrono::seconds(30))) << game->output();
  server.reset();  // stops it
  // A catalogue request that finds no server gives way to the connection
  // notice, which pings until the server is back and then sends it again.
  ASSERT_TRUE(game->waitForOutput("Couldn't connect to server", std::chrono::seconds(30))) << game->output();
  // The server stays away while the game pings it, four times.
  ASSERT_TRUE(game->waitForOutput("Couldn't connect to server", std::chrono::seconds(60), 4)) << game->output();
  startServer("server2.log");
  const int rc = game->wait(kBound);
  const std::string log = game->output();
  ASSERT_EQ(rc, 0) << log;
  EXPECT_EQ(count(log, "registering a new player"), 1);
  EXPECT_GE(count(log, "Couldn't connect to server"), 4);
  EXPECT_EQ(count(log, "ServerDataState::getavailablecars"), 1);
  EXPECT_NE(log.find("running game reached"), std::string::npos);
}

// A stored account the server refuses (or a record that cannot be read)
// does not keep the game at its log-in for ever: after a few refusals the
// record is set aside and a new player registered. Each account set aside
// keeps its own record; none is overwritten.
TEST_F(StartupEndToEnd, UnusableStoredAccountEndsInAFreshRegistration) {
  startServer();
  const auto secure = root / "client" / "secure";
  struct Case {
    const char* name;
    const char* record;
    const char* logLine;  // what says the record was put aside
  } cases[] = {{"refused by the server", R"({"pw":"nobody.secret"})", "is kept aside as playercreds.unusable."},
               {"unreadable", "{not json", "kept aside as playercreds.unusable."}};
  std::vector<std::string> setAside;
  for (const Case& c : cases) {
    std::filesystem::create_directories(secure);
    {
      std::ofstream out(secure / "playercreds.rec", std::ios::trunc);
      out << c.record;
    }
    auto game = startGame(std::string("game_") + c.name[0] + ".log");
    const int rc = game->wait(std::chrono::seconds(90));
    const std::string log = game->output();
    ASSERT_EQ(rc, 0) << c.name << "\n" << log;
    EXPECT_NE(log.find(c.logLine), std::string::npos) << c.name << "\n" << log;
    EXPECT_EQ(count(log, "registering a new player"), 1) << c.name;
    EXPECT_NE(readFile(secure / "playercreds.rec"), c.record) << c.name;
    setAside.push_back(c.record);
  }
  std::vector<std::string> kept;
  for (const auto& e : std::filesystem::directory_iterator(secure)) {
    if (e.path().filename().string().rfind("playercreds.unusable.", 0) == 0) kept.push_back(readFile(e.path()));
  }
  std::sort(kept.begin(), kept.end());
  std::sort(setAside.begin(), setAside.end());
  EXPECT_EQ(kept, setAside);
}

// A stored record damaged beside a sound password (any bytes after its text,
// the record cut short after its password, another key holding a number no
// double holds) still holds the account: the game logs in as the same
// player, sends no registration (counted on the wire) and leaves the record
// as it is.
TEST_F(StartupEndToEnd, AStoredAccountDamagedBesideItsPasswordLogsIn) {
  startServer();
  const auto secure = root / "client" / "secure";
  const auto recordFile = secure / "playercreds.rec";
  const std::string password = registerAccount();
  ASSERT_FALSE(password.empty());
  const std::string player = password.substr(0, password.find('.'));  // the account password starts with its id
  // Every request of the game passes a stand-in that counts it.
  StandInServer wire(port, nullptr);
  port = wire.port();
  const std::string sound = nlohmann::json{{"pw", password}}.dump();
  struct Case {
    const char* name;
    std::string record;
  } cases[] = {{"zero bytes after it", sound + std::string(16, '\0')},
               {"other bytes after it", sound + "\x01\xfe\n{\"pw\":\"someone.else\"} and more"},
               {"a zero byte, then more", sound + std::string(1, '\0') + "junk"},
               {"cut short after the password", R"({"pw":")" + password + R"(")"},
               {"cut short in a later key", R"({"pw":")" + password + R"(","since":17)"},
               {"a number no double holds", R"({"pw":")" + password + R"(","since":1e999})"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::create_directories(secure);
    {
      std::ofstream out(recordFile, std::ios::trunc | std::ios::binary);
      out << c.record;
    }
    const int logins = wire.count("/auth/login");
    auto game = startGame(std::string("game_damaged_") + std::to_string(&c - cases) + ".log");
    const int rc = game->wait(kBound);
    const std::string log = game->output();
    ASSERT_EQ(rc, 0) << log;
    EXPECT_NE(log.find("Login success: true"), std::string::npos) << log;
    EXPECT_NE(log.find("playerid:" + player), std::string::npos) << "the same player\n" << log;
    EXPECT_NE(log.find("running game reached"), std::string::npos);
    EXPECT_EQ(count(log, "registering a new player"), 0);
    EXPECT_EQ(wire.count("/auth/register"), 0);
    EXPECT_EQ(wire.count("/auth/login"), logins + 1);
    EXPECT_EQ(count(log, "kept aside"), 0);
    EXPECT_EQ(log.find(password), std::string::npos) << "secrets never reach the log";
    EXPECT_EQ(readFile(recordFile), c.record);
  }
  for (const auto& e : std::filesystem::directory_iterator(secure))
    EXPECT_EQ(e.path().filename().string().find("unusable"), std::string::npos) << e.path();
}

// Credentials that cannot be written (the record's place is taken by a
// folder) register nobody: the loading screen says so and the game tries the
// store again after a growing pause, registering once when it takes them.
TEST_F(StartupEndToEnd, CredentialsThatCannotBeWrittenRegisterNobodyUntilTheStoreTakesThem) {
  startServer();
  const auto record = root / "client" / "secure" / "playercreds.rec";
  std::filesystem::create_directories(record / "inside");
  // Wall clock: the test frees the store in real time while the game waits
  // its growing pauses (on the frame clock they would pass in no time).
  auto game = startGame("game.log", GameClock::Wall);
  ASSERT_TRUE(game->waitForOutput("next try in 2000 ms", std::chrono::seconds(30))) << game->output();
  const std::string waiting = game->output();
  EXPECT_NE(waiting.find("Your account cannot be saved on this device"), std::string::npos);
  EXPECT_EQ(count(waiting, "/auth/register"), 0);
  std::filesystem::remove_all(record);
  const int rc = game->wait(kBound);
  const std::string log = game->output();
  ASSERT_EQ(rc, 0) << log;
  EXPECT_EQ(count(log, "request created: http://127.0.0.1:" + std::to_string(port) + "/auth/register"), 1);
  EXPECT_NE(log.find("running game reached"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_regular_file(record));
}
