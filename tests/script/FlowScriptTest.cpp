// The game's menus played by script against the real local server: the main
// road with a screenshot per screen, the settings kept after a restart, and
// the developer row that deletes the player.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Database.h"
#include "support/ScriptFixture.h"
#include "support/Picture.h"

namespace {
using testsupport::blueish;
using testsupport::green;
using testsupport::Picture;
// Anything clearly above black: a grey of 31 sums to 93 and counts, a grey of 30 sums to 90 and
// does not.
bool lit(const std::uint8_t* p) { return p[0] + p[1] + p[2] > 90; }
// The limit on red keeps white out, which would pass on blue and green alone.
bool sky(const std::uint8_t* p) { return p[2] > 180 && p[1] > 120 && p[0] < 200; }

// Returns the settings lines in log order, so that front is the state first shown and back the
// last one.
std::vector<std::string> settingsLines(const std::string& log) {
  std::vector<std::string> out;
  std::regex line("settings: music=[a-z]+ rotation=[a-z]+ highdetails=[a-z]+");
  for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it)
    out.push_back(it->str());
  return out;
}

}  // namespace

using FlowScript = ScriptFixture;

// One long play feeds three sets of checks: the requests in the log, the records in the server's
// database and the pictures. The play comes first as a whole, and the checks then work on what it
// left behind.
TEST_F(FlowScript, MainRoadFromTheMenuToTheRaceWithAPictureOfEachScreen) {
  // Asked before the server starts, so a machine without a display skips at once.
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  startServer();
  // Script and checks both build their paths here, so a picture is read from where the game was
  // told to write it.
  auto pic = [&](const char* name) { return (root / name).string(); };
  // The script is one command to a line, so each path put in between is followed by a piece that
  // starts with a line break.
  const std::string script =
      "state MainState 60000\n"
      "wait 2500            # the fade out of black\n"
      "screenshot " +
      pic("main.png") +
      "\n"
      "tap shop 3000\n"
      "wait 1200            # the overlay's fade\n"
      "screenshot " +
      pic("shop.png") +
      "\n"
      "tap backbutton 3000  # the top bar's close while the shop shows\n"
      "wait 1000\n"
      "tap startrace 5000\n"
      "state RacePreviewState 15000\n"
      "wait 500\n"
      "screenshot " +
      pic("preview.png") +
      "\n"
      "tap skiptrack 5000\n"
      "event skiptrack 0\n"
      "wait 1500            # the new ticket's preview\n"
      "state RacePreviewState 10000\n"
      "tap selectcar 10000\n"
      "state GarageState 10000\n"
      "wait 800\n"
      "screenshot " +
      pic("garage.png") +
      "\n"
      "tap engine 5000\n"
      "wait 2000\n"
      "screenshot " +
      pic("upgraded.png") +
      "\n"
      "tap finalystartrace 5000\n"
      "state RaceState 15000\n"
      "key 39 down          # gas from the lights on\n"
      "wait 6000\n"
      "screenshot " +
      pic("race.png") +
      "\n"
      "key 39 up\n"
      "drive 600000         # then driven as a player drives, to the finish line\n"
      "state FinishState 1000\n"
      "tap watchad.close 30000   # the video for the ad bonus declined\n"
      "state ResultsState 30000\n"
      "wait 2500            # the results have counted in\n"
      "screenshot " +
      pic("results.png") +
      "\n"
      "tap racefinished.continue 10000\n"
      "state MainState 20000\n"
      "wait 2500\n"
      "screenshot " +
      pic("back.png") +
      "\n"
      "quit\n";
  // About a minute of race on the frame clock; the window is drawn about 30
  // times a real second, so the play takes well under a minute on an idle
  // machine. The wait is a guard against a hung game only.
  auto game = launch("mainroad.txt", script, true);
  Run run;
  // A limit of 400 seconds of real time, where the shorter tests below leave the waiting to
  // play().
  run.rc = game->wait(std::chrono::seconds(400));
  run.log = game->output();
  // Has to come before the check of the exit code, or a machine that cannot open a window would
  // fail instead of skip. Either sign is enough.
  if (run.rc == 2 || has(run.log, "no window")) GTEST_SKIP() << "no GL window here";
  ASSERT_EQ(run.rc, 0) << run.log;
  for (const char* s :
       {"GameStateMachine: LoadTicketState", "GameStateMachine: GarageState", "GameStateMachine: RaceState"})
    EXPECT_TRUE(has(run.log, s)) << s;
  // Exact counts, since a request sent twice for one tap would pass a mere search of the log.
  EXPECT_EQ(count(run.log, "/skiptrack"), 1);
  EXPECT_EQ(count(run.log, "/upgradecarpart"), 1);
  EXPECT_EQ(count(run.log, "/setcarforticket"), 1);
  EXPECT_EQ(count(run.log, "/finishrace"), 1) << "the race was reported once";
  EXPECT_EQ(count(run.log, "/watchedadafterrace"), 0) << "the bonus video was declined";
  EXPECT_TRUE(has(run.log, "script: the race reached its finish after ")) << run.log;

  // The server's records: the engine one level up (the upgrade booked once),
  // the race finished on the ticket the garage started.
  server.reset();
  // The server process is gone by now, so the records are final and nobody writes to the file
  // during the reads.
  devserver::Database db((root / "server" / "kestrun.sqlite").string(), false);
  // The computer players' ids start with cpu; the first row left is taken as the player.
  devserver::Statement players(db, "SELECT doc FROM players WHERE id NOT LIKE 'cpu%'");
  ASSERT_TRUE(players.step());
  const nlohmann::json me = nlohmann::json::parse(players.text(0));
  // The one entry is the id of the player's car. It is checked first because reading element 0 of
  // an empty const array is undefined.
  ASSERT_EQ(me["cardbids"].size(), 1u);
  devserver::Statement cars(db, "SELECT doc FROM cars");
  // The table holds other cars as well. Counting the matches matters: with no match the level
  // checks in the loop would not run, and the test would pass without them.
  int ownCars = 0;
  while (cars.step()) {
    const nlohmann::json car = nlohmann::json::parse(cars.text(0));
    if (car.value("id", "") != me["cardbids"][0]) continue;
    ++ownCars;
    EXPECT_EQ(car["engine"]["level"], 2) << "one engine upgrade";
    // The body was not tapped, so it still has level 1 while the engine went from 1 to 2.
    EXPECT_EQ(car["body"]["level"], 1);
  }
  EXPECT_EQ(ownCars, 1);
  devserver::Statement tickets(db, "SELECT doc FROM tickets");
  // Each comparison adds 1 for a finished ticket and 0 for any other, also for one without a
  // state.
  int finished = 0;
  while (tickets.step()) finished += nlohmann::json::parse(tickets.text(0)).value("state", "") == "finished";
  EXPECT_EQ(finished, 1);

  Picture main, shop, preview, garage, upgraded;
  ASSERT_TRUE(shop.read(pic("shop.png")));
  // The four numbers are left, top, right and bottom as fractions of the picture, and the result
  // is the fraction of pixels there that pass the test. Here more than 30 percent of the area must
  // be lit.
  EXPECT_GT(shop.share(0.1, 0.2, 0.9, 0.9, lit), 0.3) << "the shop overlay over the main menu";
  ASSERT_TRUE(main.read(pic("main.png")));
  EXPECT_GT(main.share(0.85, 0.88, 0.99, 0.99, green), 0.3) << "race button";
  EXPECT_GT(main.share(0.0, 0.35, 0.06, 0.99, lit), 0.4) << "side column";
  ASSERT_TRUE(preview.read(pic("preview.png")));
  EXPECT_GT(preview.share(0.3, 0.16, 0.7, 0.3, lit), 0.2) << "headline";
  EXPECT_GT(preview.share(0.75, 0.9, 0.99, 0.99, green), 0.3) << "skip and select-car buttons";
  ASSERT_TRUE(garage.read(pic("garage.png")));
  EXPECT_GT(garage.share(0.78, 0.15, 0.99, 0.8, blueish), 0.3) << "car list";
  EXPECT_GT(garage.share(0.05, 0.25, 0.7, 0.58, sky), 0.3) << "sky behind the car";
  ASSERT_TRUE(upgraded.read(pic("upgraded.png")));
  // The engine row's stripes: one more lit (green) stripe than the body row's.
  const double bodyRow = upgraded.share(0.385, 0.73, 0.56, 0.76, green);
  // Same columns and same height as the strip of the body row, so the two shares can be compared
  // directly.
  const double engineRow = upgraded.share(0.385, 0.82, 0.56, 0.85, green);
  EXPECT_GT(engineRow, bodyRow + 0.1) << "the upgraded engine row shows no more stripes";
  for (const char* n : {"race", "results", "back"}) {  // beside the generated assets for a look by hand
    // With an error code the copy does not throw, and the code is not looked at: a failed copy
    // must not fail the test.
    std::error_code ec;
    std::filesystem::copy_file(
        pic((std::string(n) + ".png").c_str()),
        std::filesystem::path(KESTRUN_ASSET_DIR).parent_path() / (std::string("script_mainroad_") + n + ".png"),
        std::filesystem::copy_options::overwrite_existing, ec);
  }
  Picture race, results, back;
  ASSERT_TRUE(race.read(pic("race.png")));
  EXPECT_GT(race.share(0.0, 0.0, 1.0, 0.5, sky), 0.2) << "the race's sky";
  // Compares the middle of the two pictures, so a race picture that still showed the garage would
  // fail even if it had enough sky.
  EXPECT_GT(race.differsFrom(garage, 0.05, 0.2, 0.95, 0.8), 0.3) << "the race, not the garage";
  ASSERT_TRUE(results.read(pic("results.png")));
  EXPECT_GT(results.differsFrom(race, 0.05, 0.2, 0.95, 0.8), 0.2) << "the results over the race";
  // Dark and nearly neutral: 40, 45, 60 passes with a sum of 145 and red and blue 20 apart, while
  // 10, 30, 80 is dark enough but too blue.
  auto panel = [](const std::uint8_t* p) { return p[0] + p[1] + p[2] < 150 && std::abs(p[0] - p[2]) < 30; };
  EXPECT_GT(results.share(0.2, 0.25, 0.8, 0.8, panel), 0.6) << "the results' dark panel";
  // The counter-check on the same area: dark scenery alone must not be able to pass for the panel.
  EXPECT_LT(race.share(0.2, 0.25, 0.8, 0.8, panel), 0.3) << "the race shows no panel";
  EXPECT_GT(results.share(0.6, 0.0, 0.99, 0.1, lit), 0.2) << "the top bar's money counters";
  ASSERT_TRUE(back.read(pic("back.png")));
  // The same areas and limits as for the first picture of the main menu.
  EXPECT_GT(back.share(0.85, 0.88, 0.99, 0.99, green), 0.3) << "the main menu's race button again";
  EXPECT_GT(back.share(0.0, 0.35, 0.06, 0.99, lit), 0.4) << "side column";
}

// The first play flips each switch once, the second only opens the settings and reads them. The
// test compares states with each other, so it does not depend on the defaults.
TEST_F(FlowScript, SettingsSwitchesAreKeptAfterARestart) {
  startServer();
  const std::string flip =
      "state MainState 60000\n"
      "tap settings 5000\n"
      "state SettingsState 5000\n"
      "tap settings.music 3000\n"
      "wait 200\n"
      "tap settings.rotation 3000\n"
      "wait 200\n"
      "tap settings.highdetails 3000\n"
      "wait 200\n"
      "quit\n";
  const Run first = play("settings.txt", flip);
  ASSERT_EQ(first.rc, 0) << first.log;
  const auto lines = settingsLines(first.log);
  ASSERT_EQ(lines.size(), 4u) << first.log;  // built, then rebuilt after each of the three saves
  EXPECT_NE(lines.front(), lines.back());
  // The check above would hold with a single switch flipped, so each one is compared by itself.
  for (const char* part : {"music=", "rotation=", "highdetails="}) {
    const auto at = [&](const std::string& l) {
      // Cuts from the name to the next space. The last setting has no space after it; find then
      // gives npos, the length becomes huge and substr stops at the end of the line.
      return l.substr(l.find(part), l.find(' ', l.find(part)) - l.find(part));
    };
    EXPECT_NE(at(lines.front()), at(lines.back())) << part << " was not switched";
  }

  const Run second =
      play("settings.txt", "state MainState 60000\ntap settings 5000\nstate SettingsState 5000\nwait 200\nquit\n");
  ASSERT_EQ(second.rc, 0) << second.log;
  const auto again = settingsLines(second.log);
  // Nothing is saved in this play, so the settings are built once and log one line.
  ASSERT_EQ(again.size(), 1u) << second.log;
  EXPECT_EQ(again.front(), lines.back()) << "the switches were not kept";
}

TEST_F(FlowScript, DeletePlayerEndsOnTheErrorScreenAndRegistersANewPlayer) {
  startServer();
  const Run run = play("delete.txt", "state MainState 60000\n" + std::string(DELETE_PLAYER_FROM_MAIN_MENU) + "quit\n");
  ASSERT_EQ(run.rc, 0) << run.log;
  // One registration for the fresh game and one after the player was deleted.
  EXPECT_EQ(count(run.log, "registering a new player"), 2) << run.log;
  EXPECT_TRUE(has(run.log, "/disconnectplayer"));
  std::smatch m;
  std::vector<std::string> names;
  const std::regex hey("Hey ([A-Za-z0-9]+)");
  for (auto it = std::sregex_iterator(run.log.begin(), run.log.end(), hey); it != std::sregex_iterator(); ++it)
    names.push_back((*it)[1].str());
  // A greeting may be logged more than once for the same player, so two is the least, and the
  // first name is compared with the last.
  ASSERT_GE(names.size(), 2u) << run.log;
  EXPECT_NE(names.front(), names.back()) << "the same player came back";
}

// The developer tools, reached from the development build's settings: the
// statistics box on and off, the collection marks every 5 s of game time
// once started, the bitmap snapshots of the CPU-drawn panel on and off.
TEST_F(FlowScript, TheSettingsDeveloperRowsOpenTheDeveloperTools) {
  // The statistics box and the snapshots are each tapped twice, on and off, so each message must
  // appear exactly once.
  startServer();
  const Run run = play("devtools.txt",
                       "state MainState 60000\n"
                       "tap settings 5000\n"
                       "state SettingsState 5000\n"
                       "wait 500\n"
                       "drag 480 550 480 150 600   # the developer rows are further down\n"
                       "wait 800\n"
                       "tap settings.appstats 3000\n"
                       "wait 300\n"
                       "tap settings.bitmapsnapshots 3000\n"
                       "wait 300\n"
                       "tap settings.devgc 3000\n"
                       "wait 11000                 # two marks\n"
                       "tap settings.devgc 3000    # stays on\n"
                       "wait 300\n"
                       "tap settings.bitmapsnapshots 3000\n"
                       "wait 300\n"
                       "tap settings.appstats 3000\n"
                       "wait 300\n"
                       "quit\n");
  ASSERT_EQ(run.rc, 0) << run.log;
  EXPECT_EQ(count(run.log, "developer tools: app stats on"), 1) << run.log;
  EXPECT_EQ(count(run.log, "developer tools: app stats off"), 1);
  EXPECT_TRUE(has(run.log, "app stats: frames"));
  EXPECT_EQ(count(run.log, "developer tools: bitmap snapshots on, 6 pieces"), 1);
  EXPECT_EQ(count(run.log, "developer tools: bitmap snapshots off"), 1);
  // A lower bound, because the second tap leaves the marks running: 11 s hold the marks at 5 and
  // 10 s, and the waits after it may bring another.
  EXPECT_GE(count(run.log, "---- DEV GC - WARNING!!! ---"), 2);
}
