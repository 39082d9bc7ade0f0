// A new player led by the tutorial, played by script against the real local
// server: the mechanic's first words and the first tutorial race, then, after
// restarts, the garage and the first car, the first real race with the
// rotation try-out, the quests and the orbs, the car maintenance and the
// first track part; every sequence of the tutorial file finishes once, is
// recorded on the server and never shows again, and every button or panel a
// step points at stands on the screen while it is pointed at.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Database.h"
#include "support/ScriptFixture.h"
#include "support/Picture.h"

namespace {
using testsupport::Picture;
bool white(const std::uint8_t* p) { return p[0] > 225 && p[1] > 225 && p[2] > 215; }
bool capBlue(const std::uint8_t* p) { return p[2] > 150 && p[2] > p[0] + 60 && p[2] > p[1] + 40; }

bool dark(const std::uint8_t* p) { return p[0] + p[1] + p[2] < 150; }
bool veryWhite(const std::uint8_t* p) { return p[0] > 235 && p[1] > 235 && p[2] > 235; }
// The quest drawer's dark grey panel; the main menu's backdrop is black.
bool drawerGrey(const std::uint8_t* p) { return p[0] > 12 && p[0] < 80 && p[2] >= p[0] && p[2] < p[0] + 30; }

int occurrences(const std::string& log, const std::string& text) {
  int n = 0;
  for (auto at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
  return n;
}

// What a run logged while the sequence ran (empty when it did not start there).
std::string sequenceLog(const std::string& log, const std::string& id) {
  const auto from = log.find("Starting tutorial sequence " + id + "\n");
  if (from == std::string::npos) return "";
  const auto to = log.find("Finished tutorial sequence " + id + "\n", from);
  return log.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// A control a step lifted onto the tutorial layer, with its place on the
// screen (stage units) and where in the log it was lifted.
struct Lifted {
  std::string kind, id;
  int x = 0, y = 0, w = 0, h = 0, screenW = 0, screenH = 0;
  std::size_t at = 0;
  bool onScreen() const { return w > 0 && h > 0 && x >= 0 && y >= 0 && x + w <= screenW && y + h <= screenH; }
};

std::vector<Lifted> liftedIn(const std::string& log) {
  static const std::regex line(
      "tutorial: (button|panel) \"([^\"]+)\" lifted at (-?[0-9]+) (-?[0-9]+) ([0-9]+) ([0-9]+) of ([0-9]+) ([0-9]+)");
  std::vector<Lifted> out;
  for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it) {
    const std::smatch& m = *it;
    out.push_back({m[1], m[2], std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]), std::stoi(m[6]), std::stoi(m[7]),
                   std::stoi(m[8]), static_cast<std::size_t>(m.position(0))});
  }
  return out;
}
// Where a step's bubble stood, by the id of what the step lifted.
std::vector<Lifted> bubblesIn(const std::string& log) {
  static const std::regex line("tutorial: bubble for \"([^\"]+)\" at (-?[0-9]+) (-?[0-9]+) ([0-9]+) ([0-9]+)");
  std::vector<Lifted> out;
  for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it) {
    const std::smatch& m = *it;
    out.push_back({"bubble", m[1], std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]), 0, 0,
                   static_cast<std::size_t>(m.position(0))});
  }
  return out;
}

bool overlap(const Lifted& a, const Lifted& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
}  // namespace

class TutorialScript : public ScriptFixture {
 protected:
  Run playTutorial(const std::string& text) { return finish(*launch("tutorial.txt", text, true, true)); }
  std::string pic(const std::string& name) const { return (root / name).string(); }

  // The server stopped, the player's cars are put into maintenance, as their
  // tenth race would have done, and the server starts again on its data.
  void sendCarsToMaintenance() {
    server.reset();
    {
      devserver::Database db((root / "server" / "kestrun.sqlite").string(), false);
      std::vector<std::pair<std::string, nlohmann::json>> cars;
      {
        devserver::Statement mine(db, "SELECT c.id, c.doc FROM cars c JOIN accounts a ON a.player_id = c.owner");
        while (mine.step()) cars.emplace_back(mine.text(0), nlohmann::json::parse(mine.text(1)));
      }
      ASSERT_FALSE(cars.empty());
      for (auto& [id, doc] : cars) {
        doc["inmaintenanceuntil"] = static_cast<double>(std::time(nullptr)) + 3600.0;
        doc["racesuntilmaintenance"] = 0;
        devserver::Statement(db, "UPDATE cars SET doc = ? WHERE id = ?").bind(1, doc.dump()).bind(2, id).run();
      }
    }
    startServer("server2.log");
  }

  // The finished list the server keeps for the one player who signed up.
  nlohmann::json finishedOnServer() {
    devserver::Database db((root / "server" / "kestrun.sqlite").string(), false, true);
    devserver::Statement me(db, "SELECT p.doc FROM players p JOIN accounts a ON a.player_id = p.id");
    if (!me.step()) return nlohmann::json();
    return nlohmann::json::parse(me.text(0)).value("finishedtutorialids", nlohmann::json::array());
  }
};

TEST_F(TutorialScript, NewPlayerIsLedFromTheFirstStartToTheFirstTrackPart) {
  startServer();
  // First start: the mechanic greets the player in the main menu and takes
  // them into the first tutorial race, where the controls are shown.
  Run first = playTutorial(
      "state MainState 60000\n"
      "wait 1200\n"
      "screenshot " +
      pic("bubble.png") +
      "\n"
      "tap tutorial.button.ok 10000\n"
      "state TutorialRaceState 20000\n"
      "event tutorial.rpmgamestarted 20000\n"
      "tap tutorial.button.ok 10000\n"
      "tap tutorial.button.ok 10000\n"
      "wait 500\n"
      "quit\n");
  ASSERT_EQ(first.rc, 0) << first.log;
  EXPECT_EQ(occurrences(first.log, "Finished tutorial sequence startrace\n"), 1) << first.log;
  EXPECT_EQ(occurrences(first.log, "Finished tutorial sequence racecontrolls\n"), 1) << first.log;
  EXPECT_EQ(occurrences(first.log, "is skipped"), 0) << first.log;

  Picture bubble;
  ASSERT_TRUE(bubble.read(pic("bubble.png")));
  // The white speech bubble right of the centre, the mechanic's blue cap left of it.
  EXPECT_GT(bubble.share(0.45, 0.42, 0.75, 0.62, white), 0.6);
  EXPECT_GT(bubble.share(0.25, 0.38, 0.40, 0.48, capBlue), 0.4);

  // Second start, the same player: the greeting and the controls are not
  // shown again; the mechanic leads to the garage and the first car, then
  // into the second tutorial race. Each lifted button is tapped where it
  // stands, so each is on the screen when its step asks for it.
  Run second = playTutorial(
      "state MainState 60000\n"
      "tap tutorial.button.ok 10000\n"
      "wait 300\n"
      "tap raceless_garage 10000\n"
      "state GarageWithoutRaceState 10000\n"
      "wait 300\n"
      "tap goshopbuycars 10000\n"
      "wait 1000\n"
      "tap buycar.humbleracer 5000\n"
      "wait 1500\n"
      "tapat 480 320\n"
      "event tutorial.overlayclose 5000\n"
      "state TutorialRaceState 20000\n"
      "wait 1500 # the record of the sequence reaches the server\n"
      "quit\n");
  ASSERT_EQ(second.rc, 0) << second.log;
  EXPECT_EQ(occurrences(second.log, "Starting tutorial sequence startrace\n"), 0) << second.log;
  EXPECT_EQ(occurrences(second.log, "Starting tutorial sequence racecontrolls\n"), 0) << second.log;
  EXPECT_EQ(occurrences(second.log, "Finished tutorial sequence startrace2\n"), 1) << second.log;
  EXPECT_EQ(occurrences(second.log, "is skipped"), 0) << second.log;

  // Third start: the first real race is prepared with the mechanic (race,
  // choose the car, upgrade the engine, start); in it the flying controls
  // are shown and tried out with the race's input: braking turns the car's
  // picture, and only once accelerating has turned it back far enough is the
  // try-out done and the mechanic's next words come up.
  Run third = playTutorial(
      "state MainState 60000\n"
      "wait 300\n"
      "tap startrace 10000\n"
      "state RacePreviewState 15000\n"
      "wait 300\n"
      "tap selectcar 10000\n"
      "state GarageState 15000\n"
      "wait 500\n"
      "tap engine 10000\n"
      "tap tutorial.button.ok 10000\n"
      "wait 300\n"
      "tap finalystartrace 10000\n"
      "state RaceState 20000\n"
      "event tutorial.rpmgamestarted 20000\n"
      "tap tutorial.button.ok 10000\n"
      "wait 900                # the backdrop fades in\n"
      "screenshot " +
      pic("tryout.png") +
      "\n"
      "hold 37 600\n"
      "screenshot " +
      pic("tryoutturned.png") +
      "\n"
      "hold 37 3400            # braking: one way\n"
      "key 39 down             # accelerating: the other way, until the try-out is done\n"
      "tap tutorial.button.ok 20000\n"
      "key 39 up\n"
      "wait 1500\n"
      "quit\n");
  ASSERT_EQ(third.rc, 0) << third.log;
  EXPECT_EQ(occurrences(third.log, "Finished tutorial sequence startrace3\n"), 1) << third.log;
  {
    // "Upgrade the engine": the bubble stands beside the engine button, so
    // the player sees what to tap.
    const std::vector<Lifted> lifted = liftedIn(third.log), bubbles = bubblesIn(third.log);
    int engineBubbles = 0;
    for (const Lifted& b : bubbles)
      for (const Lifted& l : lifted)
        if (l.id == b.id && l.at < b.at) {
          engineBubbles += b.id == "engine";
          EXPECT_FALSE(overlap(b, l)) << "the bubble for " << b.id << " at " << b.x << " " << b.y << " " << b.w << " "
                                      << b.h << " covers it at " << l.x << " " << l.y << " " << l.w << " " << l.h;
        }
    EXPECT_EQ(engineBubbles, 1) << third.log;
  }
  EXPECT_EQ(occurrences(third.log, "Finished tutorial sequence flycontrolls\n"), 1) << third.log;
  {
    const std::string fly = sequenceLog(third.log, "flycontrolls");
    EXPECT_EQ(occurrences(fly, "needs a running race"), 0) << fly;
    const auto accelerate = fly.find("key 39 down");
    const auto done = fly.find("tutorial: rotation try-out done after ");
    const auto stepEnd = fly.find("finished tutorial step rotation");
    ASSERT_NE(done, std::string::npos) << "the try-out never reached its end\n" << fly;
    EXPECT_EQ(occurrences(fly, "tutorial: rotation try-out done"), 1);
    EXPECT_LT(accelerate, done) << "done before both ways were tried";
    EXPECT_LT(done, stepEnd);
    EXPECT_LT(stepEnd, fly.find("executing tutorial step showtext"));
    // At least 40 ticks each way: more than 0.66 of half a turn.
    int braking = 0, accelerating = 0;
    std::sscanf(fly.c_str() + done, "tutorial: rotation try-out done after %d ticks braking and %d accelerating",
                &braking, &accelerating);
    EXPECT_GE(braking, 40);
    EXPECT_GE(accelerating, 40);
  }
  Picture tryOut, turned;
  ASSERT_TRUE(tryOut.read(pic("tryout.png")));
  ASSERT_TRUE(turned.read(pic("tryoutturned.png")));
  // The blue try-out panel in the lower half (its left edge, beyond any turn
  // of the car), the car in its middle, the bubble above it; braking turned
  // the car's picture.
  for (const Picture* p : {&tryOut, &turned}) {
    EXPECT_GT(p->share(0.26, 0.52, 0.31, 0.95, capBlue), 0.8);
    EXPECT_GT(p->share(0.35, 0.55, 0.65, 0.95, dark), 0.03) << "no car (its tyres) on the panel";
    EXPECT_GT(p->share(0.45, 0.1, 0.75, 0.3, white), 0.4) << "no bubble";
  }
  EXPECT_GT(turned.differsFrom(tryOut, 0.3, 0.52, 0.7, 0.95), 0.05) << "the car did not turn";

  // Fourth start: the mechanic opens the quest drawer and talks about the
  // quests, then closes it; in the next race (tap to start on its loading
  // screen, now that the quests are known) the orbs are explained.
  Run fourth = playTutorial(
      "state MainState 60000\n"
      "wait 1200               # the drawer slides in, the bubble takes taps\n"
      "screenshot " +
      pic("quests.png") +
      "\n"
      "tap tutorial.button.ok 10000\n"
      "wait 800                # the drawer slides out\n"
      "screenshot " +
      pic("questsdone.png") +
      "\n"
      "tap startrace 10000\n"
      "state RacePreviewState 15000\n"
      "wait 300\n"
      "tap selectcar 10000\n"
      "state GarageState 15000\n"
      "wait 500\n"
      "tap finalystartrace 10000\n"
      "state WaitForPlayerState 20000\n"
      "wait 1500\n"
      "tapat 480 320\n"
      "event tutorial.rpmgamestarted 20000\n"
      "tap tutorial.button.ok 10000\n"
      "tap tutorial.button.ok 10000\n"
      "wait 1500\n"
      "quit\n");
  ASSERT_EQ(fourth.rc, 0) << fourth.log;
  EXPECT_EQ(occurrences(fourth.log, "Finished tutorial sequence quests\n"), 1) << fourth.log;
  EXPECT_EQ(occurrences(fourth.log, "Finished tutorial sequence orbs\n"), 1) << fourth.log;
  EXPECT_EQ(occurrences(sequenceLog(fourth.log, "orbs"), "executing tutorial step showimage"), 2) << fourth.log;
  Picture quests, questsDone;
  ASSERT_TRUE(quests.read(pic("quests.png")));
  ASSERT_TRUE(questsDone.read(pic("questsdone.png")));
  // The drawer's panel left of the mechanic while he talks; black again
  // once the drawer is closed.
  EXPECT_GT(quests.share(0.08, 0.3, 0.22, 0.88, drawerGrey), 0.5);
  EXPECT_LT(questsDone.share(0.08, 0.3, 0.22, 0.88, drawerGrey), 0.1);

  // The cars are due for maintenance (ten races in the game; set up on the
  // server here): the garage shows the maintenance panel, lifted above the
  // backdrop while the mechanic explains it.
  sendCarsToMaintenance();

  // Fifth start: the garage with the cars in maintenance; then, at level 3
  // (the developer's cheat), the own track, where the mechanic leads to the
  // editor and the first track part.
  Run ownTrack = playTutorial(
      "state MainState 60000\n"
      "wait 500\n"
      "tap startrace 10000\n"
      "state RacePreviewState 15000\n"
      "wait 300\n"
      "tap selectcar 10000\n"
      "state GarageState 15000\n"
      "wait 1500\n"
      "screenshot " +
      pic("maintenance.png") +
      "\n"
      "tap tutorial.button.ok 10000\n"
      "wait 800\n"
      "screenshot " +
      pic("maintained.png") +
      "\n"
      "tap backbutton 10000\n"
      "state RacePreviewState 15000\n"
      "wait 500\n"
      "tap backbutton 10000\n"
      "state MainState 15000\n"
      "wait 1000\n" +
      std::string(CHEAT_FROM_MAIN_MENU) +
      "tap mytrack 8000\n"
      "state EditTrackState 5000\n"
      "tap tutorial.button.ok 10000\n"
      "wait 300\n"
      "tap edittrack 10000\n"
      "event tutorial.edittrackpartsstate 10000\n"
      "wait 500                # the mechanic points at the part list's button\n"
      "tap buynewtrackpart 10000\n"
      "wait 1500\n"
      "tap buytrackpart.part20 10000\n"
      "event ph_partbought 10000\n"
      "tap tutorial.button.ok 10000\n"
      "wait 1500\n"
      "quit\n");
  ASSERT_EQ(ownTrack.rc, 0) << ownTrack.log;
  EXPECT_EQ(occurrences(ownTrack.log, "Finished tutorial sequence carmaintenance\n"), 1) << ownTrack.log;
  EXPECT_EQ(occurrences(ownTrack.log, "Finished tutorial sequence buytrackpart\n"), 1) << ownTrack.log;
  {
    const std::vector<Lifted> panels = liftedIn(sequenceLog(ownTrack.log, "carmaintenance"));
    ASSERT_EQ(panels.size(), 1u) << ownTrack.log;
    const Lifted& area = panels.front();
    Picture marked, after;
    ASSERT_TRUE(marked.read(pic("maintenance.png")));
    ASSERT_TRUE(after.read(pic("maintained.png")));
    const double x0 = static_cast<double>(area.x) / area.screenW, y0 = static_cast<double>(area.y) / area.screenH;
    const double x1 = static_cast<double>(area.x + area.w) / area.screenW;
    const double y1 = static_cast<double>(area.y + area.h) / area.screenH;
    // The panel's white texts (countdown, the mechanic at work) shine above
    // the backdrop that dims the player's name in the top bar.
    EXPECT_GT(marked.share(x0, y0, x1, y1, veryWhite), 0.015);
    EXPECT_LT(marked.share(0.27, 0.01, 0.58, 0.1, veryWhite), 0.005);
    EXPECT_GT(after.share(0.27, 0.01, 0.58, 0.1, veryWhite), 0.02);
  }

  const nlohmann::json onServer = finishedOnServer();

  // A sixth start shows none of them again. After the developer's "delete
  // player" the new player is greeted and led into the first tutorial race
  // afresh, in the same process.
  Run sixth = playTutorial(
      "state MainState 60000\n"
      "wait 1500\n" +
      std::string(DELETE_PLAYER_FROM_MAIN_MENU) +
      "tap tutorial.button.ok 10000\n"
      "state TutorialRaceState 20000\n"
      "quit\n");
  ASSERT_EQ(sixth.rc, 0) << sixth.log;
  const auto deleted = sixth.log.find("tap deleteplayer");
  ASSERT_NE(deleted, std::string::npos);
  EXPECT_EQ(occurrences(sixth.log.substr(0, deleted), "Starting tutorial sequence"), 0) << sixth.log;
  EXPECT_EQ(occurrences(sixth.log, "registering a new player"), 1) << sixth.log;
  EXPECT_EQ(occurrences(sixth.log.substr(deleted), "Finished tutorial sequence startrace\n"), 1) << sixth.log;
  sixth.log = sixth.log.substr(0, deleted);  // the first player's part, for the checks below

  // Every sequence of the file finished once, in one run, and that run sent
  // it to the server; the server holds each once. Every step that points at
  // a button or a panel found it on the screen, lifted it there, and each
  // lifted button was tapped where it stood.
  const std::vector<const Run*> runs{&first, &second, &third, &fourth, &ownTrack, &sixth};
  for (const Run* r : runs) {
    EXPECT_EQ(occurrences(r->log, "/finishtutorialid"), occurrences(r->log, "Finished tutorial sequence "));
    EXPECT_EQ(occurrences(r->log, "tutorial: no enabled button") + occurrences(r->log, "tutorial: no panel"), 0)
        << r->log;
  }
  nlohmann::json file;
  std::ifstream(std::string(KESTRUN_ASSET_DIR) + "/tutorial/tutorial.json") >> file;
  ASSERT_TRUE(file.is_array());
  for (const nlohmann::json& sequence : file) {
    const std::string id = sequence.value("id", "");
    SCOPED_TRACE(id);
    int finished = 0;
    std::string ran;
    for (const Run* r : runs) {
      finished += occurrences(r->log, "Finished tutorial sequence " + id + "\n");
      if (ran.empty()) ran = sequenceLog(r->log, id);
    }
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(std::count(onServer.begin(), onServer.end(), nlohmann::json(id)), 1) << onServer.dump();
    const std::vector<Lifted> lifted = liftedIn(ran);
    std::size_t next = 0;
    for (const nlohmann::json& step : sequence["steps"]) {
      const std::string type = step.value("type", "");
      if (type != "pressbutton" && type != "markarea") continue;
      const std::string target = step.value(type == "pressbutton" ? "buttonid" : "areaid", "");
      SCOPED_TRACE(target);
      while (next < lifted.size() && lifted[next].id != target) ++next;
      ASSERT_LT(next, lifted.size()) << "never lifted\n" << ran;
      const Lifted& l = lifted[next++];
      EXPECT_EQ(l.kind, type == "pressbutton" ? "button" : "panel");
      EXPECT_TRUE(l.onScreen()) << l.x << " " << l.y << " " << l.w << " " << l.h;
      if (type == "pressbutton") {
        const auto tapped = ran.find("script: tapping \"" + target + "\"", l.at);
        EXPECT_NE(tapped, std::string::npos) << "not tapped while lifted\n" << ran;
        EXPECT_LT(tapped, ran.find("finished tutorial step pressbutton", l.at));
      }
    }
  }
}
