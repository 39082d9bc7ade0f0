// Quests played by script against the real local server: a claim that
// raises the level celebrates it, and extending the own track counts
// towards the extend quest, which then pays once. Between the runs the
// server is stopped and the player's record set up for the case.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Database.h"
#include "support/Picture.h"
#include "support/ScriptFixture.h"

using testsupport::Picture;

namespace {
// Each inner pair starts with a string, so nlohmann's list constructor builds an object, not an
// array of arrays. The caller puts the quest in the open or the unclaimed list to match its
// amounts: 0 of 1 is still open, 1 of 1 is ready to claim.
nlohmann::json quest(const char* id, const char* event, int current, int target, const nlohmann::json& reward) {
  return {{"id", id}, {"eventtype", event}, {"currentamount", current}, {"finishamount", target}, {"reward", reward}};
}
nlohmann::json money(double a, double b, double p) { return {{"currencyA", a}, {"currencyB", b}, {"premium", p}}; }

// From the main menu: the quest drawer opened.
constexpr const char* OPEN_QUESTS = "tap show_quest 5000\nwait 800\n";
// The low blue limit tells yellow from white: (255, 210, 40) passes, (255, 255, 255) does not.
bool yellow(const std::uint8_t* p) { return p[0] > 180 && p[1] > 150 && p[2] < 140; }
}  // namespace

// A test calls registerAndSet first, then playAgain once, and then reads the outcome from human()
// and from the screenshots at pic(). All of them work in the fixture's root folder, so the record,
// the client's storage and the pictures belong to one test.
class QuestScript : public ScriptFixture {
 protected:
  // The first run registers the player; then, with the server stopped, the
  // record is changed and the server started again on the same data.
  void registerAndSet(const std::function<void(nlohmann::json&)>& change) {
    startServer();
    const Run first = play("register.txt", "state MainState 60000\nquit\n");
    ASSERT_EQ(first.rc, 0) << first.log;
    // The server has to be down before its database is edited, so that the edit and a running
    // server do not work on the same record.
    server.reset();
    {
      // The inner block closes the statement and the connection before the server opens the same
      // file again.
      devserver::Database db((root / "server" / "kestrun.sqlite").string(), false);
      devserver::Statement q(db, "SELECT id, doc FROM players WHERE computer = 0");
      ASSERT_TRUE(q.step());
      const std::string id = q.text(0);
      // The whole document is read, changed and written back, so fields the change leaves alone
      // keep what registration gave them.
      nlohmann::json doc = nlohmann::json::parse(q.text(1));
      change(doc);
      devserver::Statement(db, "UPDATE players SET doc = ? WHERE id = ?").bind(1, doc.dump()).bind(2, id).run();
    }
    startServer("server2.log");
  }
  // Reads what the server has stored, not what the client shows. Without a player row the result
  // is a null document.
  nlohmann::json human() {
    devserver::Database db((root / "server" / "kestrun.sqlite").string(), false, true);
    devserver::Statement s(db, "SELECT doc FROM players WHERE computer = 0");
    return s.step() ? nlohmann::json::parse(s.text(0)) : nlohmann::json();
  }
  // The same player as the first run: its storage folder.
  Run playAgain(const std::string& name, const std::string& text) {
    std::error_code ec;
    // The client's storage folder is named after its script, so register.txt.client becomes, say,
    // claim.txt.client before the run starts. The old folder is then gone, which allows one replay
    // per registration.
    std::filesystem::rename(root / "register.txt.client", root / (name + ".client"), ec);
    return play(name, text, true);
  }
  std::string pic(const std::string& name) const { return (root / (name + ".png")).string(); }
};

TEST_F(QuestScript, AClaimThatRaisesTheLevelShowsTheLevelUpPopup) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  // Ten experience points short of level 2; the friend quest pays 25.
  registerAndSet([](nlohmann::json& p) {
    p["xp"] = 140;
    p["level"] = 1;
    p["unclaimedQuests"] = nlohmann::json::array({quest("make_a_friend", "addfriend", 1, 1, money(300, 0, 0))});
  });
  // The screenshot has to come before the back key, which closes the popup it is meant to show.
  const Run run = playAgain("claim.txt",
                            "state MainState 60000\n"
                            "wait 1500\n" +
                                std::string(OPEN_QUESTS) +
                                "tap quest.claim.0 5000\n"
                                "wait 1500              # popped in, the stars shown\n"
                                "screenshot " +
                                pic("levelup") +
                                "\n"
                                "hold 16777238 50       # the back key closes it\n"
                                "event tutorial.playerlevel2 3000  # the level-up popup's close names the new level\n"
                                "quit\n");
  // This stands before the exit code check, so that a machine without a GL window skips the test
  // instead of failing it.
  if (run.rc == 2 || has(run.log, "no window")) GTEST_SKIP() << "no GL window here";
  ASSERT_EQ(run.rc, 0) << run.log;
  EXPECT_EQ(count(run.log, "/claimquest"), 1);
  EXPECT_EQ(human()["level"], 2);
  Picture shot;
  ASSERT_TRUE(shot.read(pic("levelup")));
  // The popup's two level-up stars stand at its left and right edges.
  EXPECT_GT(shot.share(0.12, 0.38, 0.26, 0.62, yellow), 0.05) << "no level-up star at the left";
  // The mirror image of the left box: 1 - 0.26 = 0.74 and 1 - 0.12 = 0.88.
  EXPECT_GT(shot.share(0.74, 0.38, 0.88, 0.62, yellow), 0.05) << "no level-up star at the right";
}

TEST_F(QuestScript, ExtendingTheOwnTrackCountsTheExtendQuestWhichPaysOnce) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs a display (run under xvfb-run)";
  registerAndSet([](nlohmann::json& p) {
    p["level"] = 4;
    p["xp"] = 600;
    p["resources"] = money(50000, 5000, 100);
    p["openQuests"] = nlohmann::json::array({quest("make_a_friend", "addfriend", 0, 1, money(300, 0, 0)),
                                             quest("extend_track", "upgradetrack", 0, 1, money(0, 0, 10))});
    // Starting empty, with the friend quest at 0 of 1, leaves the extend quest as the one that
    // quest.claim.0 can claim.
    p["unclaimedQuests"] = nlohmann::json::array();
  });
  // The script extends the track in the editor, goes back twice to the main menu and opens the
  // drawer there. The picture is taken before the claim, while the finished quest is still
  // waiting.
  const Run run = playAgain("extend.txt",
                            "state MainState 60000\n"
                            "wait 1000\n"
                            "tap mytrack 8000\n"
                            "state EditTrackState 5000\n"
                            "tap edittrack 3000\n"
                            "tap upgradetrack 10000\n"
                            "tap upgradetrackpurchase 5000  # the extend question's buy button\n"
                            "event ph_extended 10000\n"
                            "wait 2500\n"
                            "tapat 480 600          # the track-extended popup closes on a tap\n"
                            "wait 1200\n"
                            "tap backbutton 10000   # editor -> view\n"
                            "wait 800\n"
                            "tap backbutton 10000   # view -> main menu\n"
                            "state MainState 10000\n"
                            "wait 1500\n" +
                                std::string(OPEN_QUESTS) + "screenshot " + pic("quests") +
                                "\n"
                                "tap quest.claim.0 5000\n"
                                "wait 2000\n"
                                "quit\n");
  if (run.rc == 2 || has(run.log, "no window")) GTEST_SKIP() << "no GL window here";
  ASSERT_EQ(run.rc, 0) << run.log;
  EXPECT_EQ(count(run.log, "/upgradetrack"), 1);
  EXPECT_EQ(count(run.log, "/claimquest"), 1);
  const nlohmann::json after = human();
  // Gone from the open list here and from the unclaimed list below, the quest was both counted and
  // claimed.
  for (const auto& q : after["openQuests"]) EXPECT_NE(q["id"], "extend_track") << "the extension did not count";
  EXPECT_TRUE(after["unclaimedQuests"].empty()) << after["unclaimedQuests"].dump();
  // 100 at the start plus 10 makes 110; a second payment would give 120, and an extension charged
  // in premium would give less.
  EXPECT_EQ(after["resources"]["premium"].get<double>(), 110) << "the extend quest's 10 energy, once";
  Picture shot;
  ASSERT_TRUE(shot.read(pic("quests")));
  // The bytes add up as ints, so the sum cannot wrap: grey 110 gives 330 and passes, grey 90 gives
  // 270 and does not.
  EXPECT_GT(shot.share(0.0, 0.15, 0.53, 0.9, [](const std::uint8_t* p) { return p[0] + p[1] + p[2] > 300; }), 0.02)
      << "no quest rows in the drawer";
}
