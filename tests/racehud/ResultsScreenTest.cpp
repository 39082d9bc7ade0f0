// The results screen: flags, stars, rating and time, the earnings counted
// up, then continue and the track's board; its disposal stops only its own
// animations.
#include <algorithm>

#include "RaceHudFixture.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "core/statemachine/SwitchStateRequestData.h"
#include "model/FinishedParamsModel.h"
#include "model/InventoryItem.h"
#include "model/TrackModel.h"
#include "platform/tween/TweenManager.h"
#include "ui/KButton.h"
#include "ui/KTextField.h"
#include "ui/finishcelebration/RaceFinishedUI.h"
#include "ui/leaderboard/LeaderboardEntryView.h"
#include "ui/leaderboard/TrackLBView.h"

using racehudtest::RaceHudTest;

namespace {
// Builds finished-race data with 2 stars, a best time of 61.5 s and three ghost cars, of which p1
// is the player. A key in extra replaces the whole value of the same name or adds a new one;
// nested objects are not merged. The default extra is a null value, over which the loop runs zero
// times.
std::shared_ptr<FinishedRaceData> results(bool active, double timeDiff, const nlohmann::json& extra = {}) {
  auto data = std::make_shared<FinishedRaceData>();
  nlohmann::json loot = {{"rating", 2},
                         {"besttime", 61.5},
                         {"timediff", timeDiff},
                         {"targetLoot", {{"currencyA", 100}}},
                         {"targetBonus", {{"currencyA", 20}}},
                         {"collectedLoot", {{"currencyA", 35}}}};
  for (auto it = extra.begin(); it != extra.end(); ++it) loot[it.key()] = it.value();
  data->finishParams = std::make_shared<FinishedParamsModel>(&loot);
  nlohmann::json track = {{"_id", "t1"},
                          {"isactive", active},
                          {"trackpartids", {"a", "b", "c"}},
                          {"ghostcars",
                           {{{"playerid", "p2"}, {"playername", "Ada"}, {"mytime", 61.5}},
                            {{"playerid", "p1"}, {"playername", "Me"}, {"mytime", 65.432}},
                            {{"playerid", "p3"}, {"playername", "Bo"}, {"mytime", 70}}}}};
  data->track = std::make_shared<TrackModel>(track);
  return data;
}

struct Requests {
  Requests() {
    id = StateMachineDispatcher::Instance().addEventListener(
        StateMachineDispatcher::SWITCH_STATE_REQUEST, [this](platform::Event& e) {
          // Another payload type gives null here and is left out of the list.
          if (const auto* r = std::any_cast<SwitchStateRequestData>(&e.data)) list.push_back(r->transition());
        });
  }
  ~Requests() { StateMachineDispatcher::Instance().removeEventListener(id); }
  std::vector<std::string> list;
  platform::ListenerId id;
};
}  // namespace

TEST_F(RaceHudTest, RatingTextsByStars) {
  // The expected texts follow the stars missing, not those won: 0 of 1 lacks one and is almost
  // there, 1 of 4 lacks three, and 0 of 0 lacks none and counts as perfect.
  struct Case {
    int r, n;
    const char* key;
  };
  for (const Case& c :
       {Case{3, 3, "finishrace.perfect"}, Case{0, 1, "finishrace.almost"}, Case{2, 3, "finishrace.almost"},
        Case{1, 4, "finishrace.candobetter"}, Case{0, 4, "finishrace.wtf"}, Case{0, 0, "finishrace.perfect"}})
    EXPECT_EQ(FinishedRaceCelebration::ratingKey(c.r, c.n), c.key) << c.r << " of " << c.n;
}

TEST_F(RaceHudTest, TheEarningsCountUpThenContinueAndTheBoardSlideIn) {
  Requests requests;
  RaceFinishedUI::create(results(true, 3.932));
  // A borrowed pointer, not to be used after close.
  auto* cel = RaceFinishedUI::instance()->celebration().get();
  advanceMs(500, 10);
  EXPECT_FALSE(cel->summaryShown());
  // 6.5 s in all by now, enough for the counting to end.
  advanceMs(6000, 10);
  EXPECT_EQ(cel->stars()->starsShown(), 3);
  EXPECT_EQ(cel->stars()->wonShown(), 2);
  EXPECT_EQ(cel->ratingText()->text(), UILoca::text("finishrace.almost"));
  // 61.5 plus the difference of 3.932 gives 65.432 s, shown as 1:05:432.
  EXPECT_EQ(cel->timeText()->text(), UILoca::text("yourtime", {{"time", "1:05:432 (+0:03:932)"}}));
  ASSERT_EQ(cel->counter()->counters().size(), 4u) << "target win, bonus, collected, total";
  EXPECT_EQ(cel->counter()->counters()[0]->shownText(), "100");
  // The total: 100 + 20 + 35 = 155.
  EXPECT_EQ(cel->counter()->counters()[3]->shownText(), "155");
  ASSERT_TRUE(cel->summaryShown());
  ASSERT_NE(cel->leaderboard(), nullptr);
  ASSERT_NE(KButton::getButtonById(FinishedRaceCelebration::CONTINUE_ID), nullptr);

  // The back key continues like the button.
  pressBackKey();
  EXPECT_EQ(requests.list, std::vector<std::string>{"gsm_main"});
  RaceFinishedUI::close();
  // Closing has to release the back key it took over.
  EXPECT_EQ(backKey->customBackbuttonOwner(), nullptr);
}

TEST_F(RaceHudTest, ATapBringsTheSummaryEarlyAndAnInactiveTrackHasNoBoard) {
  RaceFinishedUI::create(results(false, 0));
  auto* cel = RaceFinishedUI::instance()->celebration().get();
  advanceMs(2700, 10);  // flags and stars: the counting has begun
  ASSERT_FALSE(cel->summaryShown());
  tap(480, 100);
  // Checked with no time advanced: the tap itself brings the summary.
  EXPECT_TRUE(cel->summaryShown());
  EXPECT_EQ(cel->leaderboard(), nullptr);
  advanceMs(6000, 10);
  // A difference of 0 with no earlier best known makes 61.5 s a new best time.
  EXPECT_EQ(cel->timeText()->text(), UILoca::text("newbesttime", {{"time", "1:01:500"}}));
  RaceFinishedUI::close();
}

namespace {
// Every text shown below a display object, in tree order.
void textsUnder(const platform::DisplayObject& object, std::vector<std::string>& out) {
  // The field goes in before its children, and the second check is separate because an object may
  // be both.
  if (const auto* field = dynamic_cast<const KTextField*>(&object)) out.push_back(field->text());
  if (const auto* box = dynamic_cast<const platform::DisplayObjectContainer*>(&object))
    for (const auto& child : box->children()) textsUnder(*child, out);
}
}  // namespace

// The bonus panel names what paid it: the money token the player held at
// the finish, or else the video, whatever the player holds afterwards.
TEST_F(RaceHudTest, TheBonusPanelNamesTheTokenHeldAtTheFinishOrElseTheVideo) {
  auto token = std::make_shared<InventoryItem>(
      nlohmann::json{{"id", "moremoneytoken"}, {"itype", "caritem"}, {"subtype", "money"}, {"image", "coin_soft"}});
  struct Case {
    const char* name;
    std::shared_ptr<InventoryItem> heldAtTheFinish;
    std::string label;
  };
  for (const Case& c : {Case{"token", token, UILoca::text("item.headline.moremoneytoken")},
                        Case{"video", nullptr, UILoca::text("finishrace.adbonus")}}) {
    // The bonus of 155 equals 100 + 20 + 35 and adds a fifth counter, so index 3, the total in a
    // race without it, is now the bonus.
    auto data = results(true, 1, {{"adBonus", {{"currencyA", 155}}}});
    data->doubleCoinsItem = c.heldAtTheFinish;
    RaceFinishedUI::create(data);
    auto* cel = RaceFinishedUI::instance()->celebration().get();
    advanceMs(8000, 10);
    ASSERT_EQ(cel->counter()->counters().size(), 5u) << c.name;
    EXPECT_EQ(cel->counter()->counters()[3]->shownText(), "155") << c.name;
    std::vector<std::string> texts;
    textsUnder(*cel->counter(), texts);
    // The label may stand anywhere under the counter; its panel is not checked.
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.label), texts.end()) << c.name << ": no panel reads " << c.label;
    RaceFinishedUI::close();
  }
}

TEST_F(RaceHudTest, NoEarningsMeansNoPanelsAndTheSummaryFollows) {
  auto data = results(true, 1);
  // A null pointer instead of loot gives parameters without earnings.
  data->finishParams = std::make_shared<FinishedParamsModel>(nullptr);
  RaceFinishedUI::create(data);
  auto* cel = RaceFinishedUI::instance()->celebration().get();
  advanceMs(5000, 10);
  // The summary normally follows the counting, so with nothing to count it must still be reached.
  EXPECT_TRUE(cel->counter()->counters().empty());
  EXPECT_TRUE(cel->summaryShown());
  RaceFinishedUI::close();
}

TEST_F(RaceHudTest, ClosingTheResultsLeavesOtherAnimationsRunning) {
  RaceFinishedUI::create(results(true, 1));
  // Early enough that the results' own animations are still under way when they are closed.
  advanceMs(300, 10);
  double other = 0;
  bool otherDone = false;
  // The tween writes into a local variable, so it has to end before the test does: it lasts 1 s
  // and 1.1 s are advanced after the close.
  platform::Tween t(&other, 1.0);
  t.animate(platform::TweenProperty::of(other, 1));
  t.onComplete = [&] { otherDone = true; };
  platform::TweenManager::instance().add(std::move(t));
  RaceFinishedUI::close();
  advanceMs(1100, 10);
  EXPECT_TRUE(otherDone) << "another screen's tween was stopped";
  EXPECT_NEAR(other, 1, 1e-9);
}

TEST_F(RaceHudTest, TheTrackBoardHasNineRowsWithTheOwnRunInGreen) {
  auto data = results(true, 1);
  TrackLBView board(288, 380, *data->track, "p1");
  // Nine rows stand even with three runs; the other six are placeholders.
  ASSERT_EQ(board.column()->numChildren(), 9);
  // The cast gives null for another kind of child; the assertion below stops the test before rows
  // 0 and 8 are used.
  auto row = [&](int i) { return std::dynamic_pointer_cast<LeaderboardEntryView>(board.column()->getChildAt(i)); };
  ASSERT_TRUE(row(0) && row(8));
  EXPECT_EQ(row(0)->left()->text(), "1. \tAda");
  EXPECT_EQ(row(0)->right()->text(), "1:01:500");
  EXPECT_EQ(row(1)->left()->text(), "2. \t" + UILoca::text("you"));
  EXPECT_EQ(row(1)->right()->text(), "1:05:432");
  EXPECT_EQ(row(1)->left()->format().color, LeaderboardEntryView::OWN_COLOR);
  // The first row without a run keeps its rank and has dashes for the name and no time.
  EXPECT_EQ(row(3)->left()->text(), "4. \t--------------------");
  EXPECT_EQ(row(3)->right()->text(), "");
  board.dispose();
}

// The server's time difference of 0 also stands for a run as fast as the
// best one: only a run strictly faster than the best before it sets a new
// best time; a tie says it equalled the best.
TEST_F(RaceHudTest, OnlyAStrictlyBetterTimeIsANewBestTime) {
  struct Case {
    const char* name;
    double timeDiff, best;         // as the server sends them
    // Empty when the track had no best time yet.
    std::optional<double> before;  // the track's best before the run
    double run;                    // the run's own time
    const char* key;
    const char* time;
  };
  // Rows one to three share the difference 0 and are told apart by the earlier best: 61.4 beats
  // 61.5, none is there to beat, 61.5 equals 61.5. The last is 65.432 - 61.5 = 3.932 slower.
  const Case cases[] = {
      {"faster than the best", 0, 61.4, 61.5, 61.4, "newbesttime", "1:01:400"},
      {"the track's first run", 0, 61.5, std::nullopt, 61.5, "newbesttime", "1:01:500"},
      {"as fast as the best", 0, 61.5, 61.5, 61.5, "besttimeequalled", "1:01:500"},
      {"slower", 3.932, 61.5, 61.5, 65.432, "yourtime", "1:05:432 (+0:03:932)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto data = results(true, c.timeDiff, {{"besttime", c.best}});
    // Both are filled in before the data is handed to create.
    data->previousBestTime = c.before;
    data->runTime = c.run;
    RaceFinishedUI::create(data);
    auto* cel = RaceFinishedUI::instance()->celebration().get();
    advanceMs(6000, 10);
    EXPECT_EQ(cel->timeText()->text(), UILoca::text(c.key, {{"time", c.time}}));
    RaceFinishedUI::close();
  }
}
