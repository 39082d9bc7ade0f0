// A newcomer's first races played by script against the real local server,
// before the tutorial's "quests" (no pause button yet): the race clock is on
// screen from the start lights whenever the race can end by time, and the
// back key pauses the race, whose give-up leads back to the main menu.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "Database.h"
#include "support/Picture.h"
#include "support/ScriptFixture.h"

namespace {
using testsupport::Picture;
// The clock's panel at the top centre: dark grey behind light digits; the
// race's sky there is blue.
bool clockPanel(const std::uint8_t* p) { return p[0] + p[1] + p[2] < 200 && p[2] < p[0] + 40; }

// From the main menu into the race of the dealt ticket, a picture of the
// lights and one of the race, then the back key and the pause popup's
// give-up back to the main menu.
std::string firstRace(const std::string& lights, const std::string& racing, const std::string& paused) {
  return std::string(ScriptFixture::INTO_THE_RACE_FROM_MAIN_MENU) +
         "wait 1500\n"
         "screenshot " +
         lights +
         "\n"
         "key 39 down\n"
         "wait 6000            # the lights are out (the game's RaceState answers to the name at once)\n"
         "screenshot " +
         racing +
         "\n"
         "key 39 up\n"
         "key 16777238 down    # the back key\n"
         "key 16777238 up\n"
         "state PauseState 3000\n"
         "wait 800\n"
         "screenshot " +
         paused +
         "\n"
         "tap pause.giveup 5000\n"
         "state MainState 20000\n"
         "quit\n";
}
}  // namespace

class RaceWayOutScript : public ScriptFixture {
 protected:
  std::string pic(const std::string& name) const { return (root / name).string(); }

  // The server stopped, the one player is given the tutorial's records up to
  // its first real race ("startrace3", from which the race clock counts), and
  // the server starts again on its data.
  void passTutorialUpToTheFirstRealRace() {
    server.reset();
    {
      devserver::Database db((root / "server" / "kestrun.sqlite").string(), false);
      std::string id;
      nlohmann::json doc;
      {
        devserver::Statement me(db, "SELECT p.id, p.doc FROM players p JOIN accounts a ON a.player_id = p.id");
        ASSERT_TRUE(me.step());
        id = me.text(0);
        doc = nlohmann::json::parse(me.text(1));
      }
      doc["finishedtutorialids"] = {"startrace", "racecontrolls", "startrace2", "startrace3"};
      devserver::Statement(db, "UPDATE players SET doc = ? WHERE id = ?").bind(1, doc.dump()).bind(2, id).run();
    }
    startServer("server2.log");
  }
};

TEST_F(RaceWayOutScript, TheClockShowsFromTheLightsWhenTimeCountsAndTheBackKeyLeadsOutOfTheFirstRace) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  startServer();
  // A newcomer before the tutorial's first real race: no time limit, no clock.
  Run untimed =
      finish(*launch("firstrace.txt", firstRace(pic("u_lights.png"), pic("u_race.png"), pic("u_pause.png")), true));
  if (untimed.rc == 2 || has(untimed.log, "no window")) GTEST_SKIP() << "no GL window here";
  ASSERT_EQ(untimed.rc, 0) << untimed.log;
  // The same player past "startrace3", before "quests": the limit counts.
  passTutorialUpToTheFirstRealRace();
  if (HasFatalFailure()) return;
  Run timed =
      finish(*launch("firstrace.txt", firstRace(pic("t_lights.png"), pic("t_race.png"), pic("t_pause.png")), true));
  ASSERT_EQ(timed.rc, 0) << timed.log;

  for (const Run* run : {&untimed, &timed}) {
    EXPECT_TRUE(has(run->log, "race: state Pause")) << run->log;
    EXPECT_EQ(count(run->log, "closeapp"), 0) << "the back key asked to quit the game";
    EXPECT_TRUE(has(run->log, "GameStateMachine: MainState")) << run->log;
  }
  for (const char* n : {"u_lights", "u_race", "u_pause", "t_lights", "t_race", "t_pause"}) {  // for a look by hand
    std::error_code ec;
    std::filesystem::copy_file(
        pic(std::string(n) + ".png"),
        std::filesystem::path(KESTRUN_ASSET_DIR).parent_path() / (std::string("script_wayout_") + n + ".png"),
        std::filesystem::copy_options::overwrite_existing, ec);
  }
  Picture uLights, uRace, uPause, tLights, tRace, tPause;
  for (auto [p, name] : {std::pair{&uLights, "u_lights.png"},
                         {&uRace, "u_race.png"},
                         {&uPause, "u_pause.png"},
                         {&tLights, "t_lights.png"},
                         {&tRace, "t_race.png"},
                         {&tPause, "t_pause.png"}})
    ASSERT_TRUE(p->read(pic(name))) << name;
  // The clock's panel at the top centre, from the lights on, only when time counts.
  EXPECT_GT(tLights.share(0.44, 0.01, 0.56, 0.07, clockPanel), 0.4) << "no clock in the lights";
  EXPECT_GT(tRace.share(0.44, 0.01, 0.56, 0.07, clockPanel), 0.4) << "no clock in the race";
  EXPECT_LT(uLights.share(0.44, 0.01, 0.56, 0.07, clockPanel), 0.1) << "a clock without a time limit";
  EXPECT_LT(uRace.share(0.44, 0.01, 0.56, 0.07, clockPanel), 0.1) << "a clock without a time limit";
  // The pause popup over the race: its dark panel in the middle.
  auto panel = [](const std::uint8_t* p) { return p[0] + p[1] + p[2] < 150 && std::abs(p[0] - p[2]) < 30; };
  for (Picture* p : {&uPause, &tPause}) EXPECT_GT(p->share(0.3, 0.35, 0.7, 0.65, panel), 0.5) << "no pause popup";
}
