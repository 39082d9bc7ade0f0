// The own track played by script against the real local server, as a player
// reaches it: the main menu's own-track button (the developer cheat lifts a
// new player to the level it needs), the view with its bank collected, the
// editor with the part list, a part bought into a segment, the extension and
// the test drive; after each run the server's track record is read.
#include <cstdlib>
#include <filesystem>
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
using testsupport::blueish;
using testsupport::green;
using testsupport::Picture;
bool lit(const std::uint8_t* p) { return p[0] + p[1] + p[2] > 120; }
// The popups' dark grey panel (the ground's dark blue grid is no match).
bool panelGrey(const std::uint8_t* p) { return p[0] + p[1] + p[2] < 150 && p[2] < p[0] + 20; }

// Every number a log line holds after the text, in order.
std::vector<double> numbersAfter(const std::string& log, const std::string& text, int occurrence = -1) {
  std::vector<std::size_t> at;
  for (auto p = log.find(text); p != std::string::npos; p = log.find(text, p + 1)) at.push_back(p);
  if (at.empty()) return {};
  const std::size_t start = occurrence < 0 ? at.back() : at.at(static_cast<std::size_t>(occurrence));
  const std::string line = log.substr(start, log.find('\n', start) - start);
  std::vector<double> out;
  std::regex num("-?[0-9]+(\\.[0-9]+)?");
  for (std::sregex_iterator it(line.begin(), line.end(), num), end; it != end; ++it)
    out.push_back(std::stod(it->str()));
  return out;
}
}  // namespace

class OwnTrackScript : public ScriptFixture {
 protected:
  // The shipped server data with a bank that fills in six minutes, so that a
  // few seconds bring more than the 1 that collecting needs.
  void startFastBankServer(const std::string& logName = "server.log") {
    const auto seed = root / "seed";
    if (!std::filesystem::exists(seed)) {
      std::filesystem::copy(
          std::filesystem::path(KESTRUN_TEST_DATA_DIR).parent_path().parent_path() / "server" / "data", seed,
          std::filesystem::copy_options::recursive);
      nlohmann::json rules;
      std::ifstream(seed / "rules.json") >> rules;
      rules["trackbankfullinhours"] = 0.1;
      std::ofstream(seed / "rules.json") << rules.dump(1);
    }
    server = std::make_unique<ChildProcess>(
        std::vector<std::string>{KESTRUN_SERVER_EXE, "--data", (root / "server").string(), "--seed", seed.string(),
                                 "--port", std::to_string(port), "--hash-cost", "min"},
        (root / logName).string());
    ASSERT_TRUE(server->waitForOutput("listening", std::chrono::seconds(20))) << server->output();
  }

  // The server stopped, the player's record gets every tutorial sequence up
  // to "quests" as finished, as a player past the tutorial has it (the race
  // then offers its pause), and the server starts again on its data.
  void finishTutorialOnServer() {
    nlohmann::json sequences;
    std::ifstream(std::filesystem::path(KESTRUN_ASSET_DIR) / "tutorial" / "tutorial.json") >> sequences;
    std::vector<std::string> ids;
    for (const auto& s : sequences) {
      ids.push_back(s.at("id").get<std::string>());
      if (ids.back() == "quests") break;
    }
    ASSERT_EQ(ids.back(), "quests") << "the tutorial file has no \"quests\"";
    server.reset();
    {
      devserver::Database db((root / "server" / "kestrun.sqlite").string(), false);
      std::string id;
      nlohmann::json doc;
      {
        devserver::Statement q(db, "SELECT p.id, p.doc FROM players p JOIN accounts a ON a.player_id = p.id");
        ASSERT_TRUE(q.step());
        id = q.text(0);
        doc = nlohmann::json::parse(q.text(1));
      }
      doc["finishedtutorialids"] = ids;
      devserver::Statement(db, "UPDATE players SET doc = ? WHERE id = ?").bind(1, doc.dump()).bind(2, id).run();
    }
    startFastBankServer("server2.log");
  }

  // The one player's track record (the computer players' tracks aside).
  nlohmann::json ownTrack() {
    devserver::Database db((root / "server" / "kestrun.sqlite").string(), false);
    devserver::Statement q(db, "SELECT doc FROM tracks WHERE id NOT LIKE 'track_cpu%'");
    if (!q.step()) return {};
    return nlohmann::json::parse(q.text(0));
  }
  nlohmann::json ownPlayer() {
    devserver::Database db((root / "server" / "kestrun.sqlite").string(), false);
    devserver::Statement q(db, "SELECT doc FROM players WHERE id NOT LIKE 'cpu%'");
    if (!q.step()) return {};
    return nlohmann::json::parse(q.text(0));
  }

  // The player's one car, its recorded ghosts and its tickets.
  nlohmann::json ownCar() {
    devserver::Database db((root / "server" / "kestrun.sqlite").string(), false);
    devserver::Statement q(db, "SELECT c.doc FROM cars c JOIN accounts a ON a.player_id = c.owner");
    if (!q.step()) return {};
    return nlohmann::json::parse(q.text(0));
  }
  int ownGhosts() {
    devserver::Database db((root / "server" / "kestrun.sqlite").string(), false);
    devserver::Statement q(db, "SELECT COUNT(*) FROM ghosts g JOIN accounts a ON a.player_id = g.player_id");
    return q.step() ? std::stoi(q.text(0)) : -1;
  }
  int ownTickets() {
    devserver::Database db((root / "server" / "kestrun.sqlite").string(), false);
    devserver::Statement q(db, "SELECT COUNT(*) FROM tickets t JOIN accounts a ON a.player_id = t.player_id");
    return q.step() ? std::stoi(q.text(0)) : -1;
  }

  // Each run plays in the same storage: the same player goes on.
  Run playOn(const std::string& name, const std::string& text) {
    const std::string path = (root / name).string();
    std::ofstream(path) << text;
    testsupport::GameLaunch launch;
    launch.storage = (root / "client").string();
    launch.serverPort = port;
    launch.script = path;
    launch.headless = false;
    ChildProcess game(launch.args(), (root / (name + ".log")).string());
    return finish(game);
  }
  std::string pic(const std::string& name) const { return (root / (name + ".png")).string(); }
  void keep(const std::string& name) const {
    std::error_code ec;
    std::filesystem::copy_file(
        pic(name), std::filesystem::path(KESTRUN_ASSET_DIR).parent_path() / ("script_owntrack_" + name + ".png"),
        std::filesystem::copy_options::overwrite_existing, ec);
  }
};

TEST_F(OwnTrackScript, ViewCollectEditBuyExtendAndTestDrive) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  startFastBankServer();

  // 1. Level up through the developer cheat, open the own track, collect.
  const Run first = playOn("view.txt",
                           "state MainState 60000\n"
                           "wait 1000\n" +
                               std::string(CHEAT_FROM_MAIN_MENU) +
                               "tap mytrack 8000\n"
                               "state EditTrackState 5000\n"
                               "wait 3000                # the bank fills past 1\n"
                               "screenshot " +
                               pic("view") +
                               "\n"
                               "tap collecttrack 3000\n"
                               "event collecttrack 1000\n"
                               "wait 1500\n"
                               "screenshot " +
                               pic("collected") +
                               "\n"
                               "tapat 480 500            # the reward closes on a tap\n"
                               "wait 800\n"
                               "tap backbutton 3000\n"
                               "state MainState 5000\n"
                               "quit\n");
  if (first.rc == 2 || has(first.log, "no window")) GTEST_SKIP() << "no GL window here";
  ASSERT_EQ(first.rc, 0) << first.log;
  EXPECT_TRUE(has(first.log, "GameStateMachine: ViewMyTrackState"));
  EXPECT_EQ(count(first.log, "/collecttrackmoney"), 1);
  nlohmann::json track = ownTrack();
  ASSERT_TRUE(track.is_object());
  EXPECT_EQ(track["bank"]["currencyB"].get<double>(), 0) << "the bank was paid out";
  const auto parts0 = track["trackpartids"].get<std::vector<std::string>>();
  ASSERT_FALSE(parts0.empty());
  ASSERT_NE(parts0[0], "part20") << "the fixture buys part20 for segment 0";
  EXPECT_GT(ownPlayer()["resources"]["currencyB"].get<double>(), 2000) << "the cheat's 2000 plus the bank";
  // From here on the player has the tutorial behind them.
  finishTutorialOnServer();

  // 2. The editor: the part list opened and closed outside, then opened again
  // and part20 bought for segment 0.
  const Run second = playOn("buy.txt",
                            "state MainState 60000\n"
                            "tap mytrack 8000\n"
                            "state EditTrackState 5000\n"
                            "tap edittrack 3000\n"
                            "tap buynewtrackpart 10000\n"
                            "wait 1500               # previews built\n"
                            "screenshot " +
                                pic("list") +
                                "\n"
                                "tapat 480 150           # on the track picture: outside the list\n"
                                "wait 500\n"
                                "tap buynewtrackpart 3000\n"
                                "wait 800\n"
                                "tap buytrackpart.part20 3000\n"
                                "event ph_partbought 10000\n"
                                "wait 1500\n"
                                "screenshot " +
                                pic("bought") +
                                "\n"
                                "quit\n");
  ASSERT_EQ(second.rc, 0) << second.log;
  EXPECT_EQ(count(second.log, "/exchangetrackpart"), 1);
  track = ownTrack();
  const auto parts1 = track["trackpartids"].get<std::vector<std::string>>();
  ASSERT_EQ(parts1.size(), parts0.size());
  EXPECT_EQ(parts1[0], "part20");
  // The list hands every preview's meshes back to the pools when it closes.
  const auto opened = numbersAfter(second.log, "TrackPartList: opened with", 0);
  const auto closed = numbersAfter(second.log, "TrackPartList: closed with", 0);
  ASSERT_FALSE(opened.empty());
  ASSERT_FALSE(closed.empty());
  EXPECT_EQ(opened[0], closed[0]);
  EXPECT_EQ(count(second.log, "TrackPartList: closed with"), 2) << "outside tap and buy both release the list";
  // Rebuilt after the purchase from the new model: as many parts as the record.
  const auto rebuilt = numbersAfter(second.log, "edit track: built");
  ASSERT_GE(rebuilt.size(), 4u);
  EXPECT_EQ(rebuilt[0], static_cast<double>(parts1.size()));
  EXPECT_EQ(count(second.log, "edit track: built"), 2) << "built on opening and once more after the purchase";
  const double endXBefore = rebuilt[2];

  // What a booked drive would change, as it stands before the third run.
  const nlohmann::json playerBefore = ownPlayer();
  const nlohmann::json carBefore = ownCar();
  const nlohmann::json costBefore = track["costnextsegment"];
  const int ticketsBefore = ownTickets();
  ASSERT_TRUE(carBefore.is_object());

  // 3. The extension, the way back to the view and the test drive, given up
  // from the race's pause.
  const Run third =
      playOn("extend.txt",
             "state MainState 60000\n"
             "tap mytrack 8000\n"
             "state EditTrackState 5000\n"
             "tap edittrack 3000\n"
             "tap upgradetrack 10000\n"
             "wait 1000               # the extend question, nothing bought yet\n"
             "screenshot " +
                 pic("extendquestion") +
                 "\n"
                 "key 16777238 down       # the back key closes it: no purchase\n"
                 "key 16777238 up\n"
                 "wait 1500\n"
                 "screenshot " +
                 pic("extendclosed") +
                 "\n"
                 "tap upgradetrack 10000\n"
                 "tap upgradetrackpurchase 5000  # the question's buy button\n"
                 "event ph_extended 10000\n"
                 "wait 1500\n"
                 "screenshot " +
                 pic("extended") +
                 "\n"
                 "wait 1500               # a busy machine shows the popup late\n"
                 "tapat 480 600           # the track-extended popup closes on a tap\n"
                 "wait 1200\n"
                 "tap backbutton 10000    # editor -> view\n"
                 "tap testtrack 5000\n"
                 "state RacePreviewState 10000\n"
                 "tap selectcar 10000\n"
                 "state GarageState 10000\n"
                 "tap finalystartrace 5000\n"
                 "state RaceState 15000\n"
                 "state WaitForPlayerState 30000  # the track built behind the loading screen\n"
                 "wait 500\n"
                 "tapat 480 400           # the loading screen's tap to go on\n"
                 "state RPMGameState 10000\n"
                 "key 39 down             # gas through the start lights and on\n"
                 "event ks_disable_cb 60000  # lights out: the race's tyre watch starts, tyres on the ground\n"
                 "wait 2500\n"
                 "screenshot " +
                 pic("drive") +
                 "\n"
                 "key 39 up\n"
                 "tap racepausebutton 10000\n"
                 "state PauseState 10000  # paused in the race, not in the start lights\n"
                 "wait 800\n"
                 "screenshot " +
                 pic("pause") +
                 "\n"
                 "tap pause.giveup 10000\n"
                 "state MainState 20000\n"
                 "wait 1500\n"
                 "screenshot " +
                 pic("main") +
                 "\n"
                 "quit\n");
  ASSERT_EQ(third.rc, 0) << third.log;
  // Asked twice, bought once: after the question's buy button, never on its close.
  EXPECT_EQ(count(third.log, "/upgradetrack"), 1);
  const auto confirmed = third.log.find("tapping \"upgradetrackpurchase\"");
  ASSERT_NE(confirmed, std::string::npos);
  EXPECT_EQ(third.log.find("/upgradetrack"), third.log.find("/upgradetrack", confirmed))
      << "bought before the confirmation";
  EXPECT_EQ(count(third.log, "tapping \"upgradetrack\""), 2);
  EXPECT_EQ(count(third.log, "/setcarforticket"), 0) << "the owner's trial books nothing";
  track = ownTrack();
  const auto parts2 = track["trackpartids"].get<std::vector<std::string>>();
  EXPECT_EQ(parts2.size(), parts1.size() + 1);
  EXPECT_EQ(track["level"].get<int>(), 2);
  const auto extended = numbersAfter(third.log, "edit track: built");
  ASSERT_GE(extended.size(), 4u);
  EXPECT_EQ(extended[0], static_cast<double>(parts2.size()));
  EXPECT_GT(extended[2], endXBefore) << "the new end lies further right";

  // The drive ran, was paused in the race and given up: the game went back to
  // the main menu without the race going on in between.
  const auto gaveUp = third.log.find("tapping \"pause.giveup\"");
  ASSERT_NE(gaveUp, std::string::npos);
  const std::string afterGiveUp = third.log.substr(gaveUp);
  EXPECT_TRUE(has(third.log, "race: state Race\n"));
  EXPECT_FALSE(has(afterGiveUp, "race: state Race\n")) << "the race resumed after the give-up";
  EXPECT_FALSE(has(afterGiveUp, "race: state Finish")) << afterGiveUp;
  EXPECT_TRUE(has(afterGiveUp, "GameStateMachine: MainState"));
  EXPECT_FALSE(has(afterGiveUp, "GameStateMachine: ViewMyTrackState"));
  EXPECT_EQ(count(afterGiveUp, "/getcar"), 1) << "the give-up reloads the car";
  // Nothing booked for the given-up drive: no finish, no ghost, no ticket, no
  // race on the car; the player paid the extension and nothing else.
  EXPECT_EQ(count(third.log, "/finishrace"), 0);
  EXPECT_EQ(ownGhosts(), 0);
  EXPECT_EQ(ownTickets(), ticketsBefore);
  const nlohmann::json carAfter = ownCar();
  for (const char* k : {"racesuntilmaintenance", "inmaintenanceuntil"})
    EXPECT_EQ(carAfter.value(k, nlohmann::json()), carBefore.value(k, nlohmann::json())) << k;
  const nlohmann::json playerAfter = ownPlayer();
  EXPECT_EQ(playerAfter["playersraces"], playerBefore["playersraces"]);
  EXPECT_EQ(playerAfter["statistics"]["distancedriven"], playerBefore["statistics"]["distancedriven"]);
  for (const char* r : {"currencyA", "currencyB", "premium"})
    EXPECT_NEAR(playerAfter["resources"][r].get<double>(),
                playerBefore["resources"][r].get<double>() - costBefore[r].get<double>(), 1e-6)
        << r;

  for (const char* n :
       {"view", "collected", "list", "bought", "extendquestion", "extendclosed", "extended", "drive", "pause", "main"})
    keep(n);
  Picture view, list, bought, drive, paused, menu, question, afterClose;
  ASSERT_TRUE(question.read(pic("extendquestion")));
  ASSERT_TRUE(afterClose.read(pic("extendclosed")));
  // The question: the mechanic's face on the popup's dark panel over the
  // editor, its green buy button at the lower edge; closed, the editor's
  // blue part panel again.
  const auto face = [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 160 && p[2] > 110 && p[2] < 200; };
  EXPECT_GT(question.share(0.17, 0.5, 0.3, 0.6, face), 0.5) << "extend question";
  EXPECT_GT(question.share(0.57, 0.4, 0.8, 0.6, panelGrey), 0.7) << "extend question";
  EXPECT_GT(question.share(0.46, 0.79, 0.56, 0.83, green), 0.3) << "its buy button";
  EXPECT_LT(afterClose.share(0.17, 0.5, 0.3, 0.6, face), 0.05) << "the question stayed";
  EXPECT_GT(afterClose.share(0.3, 0.7, 0.7, 0.98, blueish), 0.3) << "part panel";
  ASSERT_TRUE(paused.read(pic("pause")));
  ASSERT_TRUE(menu.read(pic("main")));
  ASSERT_TRUE(view.read(pic("view")));
  ASSERT_TRUE(list.read(pic("list")));
  ASSERT_TRUE(bought.read(pic("bought")));
  ASSERT_TRUE(drive.read(pic("drive")));
  // The view: the status panel's green buttons at the bottom right, dark
  // panel above them; the leaderboard rows at the left.
  EXPECT_GT(view.share(0.8, 0.74, 0.93, 0.98, green), 0.3) << "collect, edit and test buttons";
  EXPECT_GT(view.share(0.0, 0.33, 0.26, 0.5, lit), 0.05) << "leaderboard rows";
  // The list fills the lower half: green tier tabs at the left, previews with
  // their buy buttons at the right; the editor's part panel is hidden.
  EXPECT_GT(list.share(0.01, 0.52, 0.14, 0.9, green), 0.3) << "tier tabs";
  EXPECT_GT(list.share(0.16, 0.88, 0.3, 0.98, green), 0.2) << "buy buttons";
  EXPECT_LT(list.share(0.3, 0.7, 0.7, 0.98, blueish), 0.1) << "part panel hidden";
  EXPECT_GT(list.share(0.0, 0.12, 1.0, 0.48, lit), 0.03) << "the track picture stays above the list";
  // Back in the editor: the blue part panel and the arrows again.
  EXPECT_GT(bought.share(0.3, 0.7, 0.7, 0.98, blueish), 0.3) << "part panel";
  EXPECT_GT(bought.share(0.88, 0.45, 0.99, 0.54, blueish), 0.2) << "right arrow";
  // The editor's cinema: zoomed far out, the track's height at half the window.
  EXPECT_GT(bought.share(0.1, 0.45, 0.9, 0.65, lit), 0.03) << "the rebuilt track's picture";
  // The test drive: the race's money counter at the top right.
  EXPECT_GT(drive.share(0.8, 0.0, 0.99, 0.1, lit), 0.2) << "race money counter";
  // Driving: the start lights and the rev meter gone, the race clock on.
  EXPECT_LT(drive.share(0.4, 0.42, 0.6, 0.58, panelGrey), 0.1) << "the rev meter is still shown";
  EXPECT_GT(drive.share(0.42, 0.01, 0.58, 0.09, panelGrey), 0.3) << "race clock";
  // The pause popup: its dark panel in the middle, the green give-up button
  // at its lower edge.
  EXPECT_GT(paused.share(0.27, 0.38, 0.73, 0.6, panelGrey), 0.7) << "pause panel";
  EXPECT_GT(paused.share(0.45, 0.62, 0.55, 0.68, green), 0.4) << "give-up button";
  // Back in the main menu: the race button with the own-track button above
  // it at the bottom right, the side column at the left, no popup left over.
  EXPECT_GT(menu.share(0.88, 0.88, 0.99, 0.99, green), 0.3) << "race button";
  EXPECT_GT(menu.share(0.88, 0.82, 0.99, 0.9, green), 0.3) << "own-track button";
  EXPECT_GT(menu.share(0.0, 0.35, 0.06, 0.99, lit), 0.4) << "side column";
  EXPECT_LT(menu.share(0.27, 0.38, 0.73, 0.6, panelGrey), 0.1) << "the pause popup is gone";
}
