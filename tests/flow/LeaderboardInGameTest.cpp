// The global leaderboard and a player's page in the running game against
// the development server: the drawer lists every ranked player one row
// each, its countdown runs to the server's next change and does not start
// again on the next opening; once the list has changed it holds the players
// who raced, with their points. A computer player's row opens that player's
// page with the track's leaderboard of its runs.
#include <httplib.h>

#include <cmath>

#include "helper/Helper.h"
#include "statemachines/game/PlayerInfoState.h"
#include "support/FlowFixture.h"
#include "ui/leaderboard/GlobalLeaderboardEntry.h"
#include "ui/leaderboard/GlobalLeaderboardView.h"
#include "ui/leaderboard/LeaderboardEntryView.h"
#include "ui/leaderboard/LeaderboardPanel.h"
#include "ui/leaderboard/TrackLBView.h"
#include "ui/UIHooks.h"
#include "ui/list/HorizontalDirectionList.h"
#include "ui/stateui/FullScreenUI.h"
#include "ui/stateui/PlayerInfoUI.h"
#include "ui/stateui/SidePanelUI.h"

using flowtest::FlowTest;
using flowtest::lit;

namespace {
bool blueRow(const std::uint8_t* p) { return p[2] > 150 && p[2] > p[0] + 60; }

class Leaderboard : public FlowTest {
 protected:
  // Another player on the same server: registered, logged in and one race finished.
  nlohmann::json otherPlayerRaces() {
    httplib::Client http("127.0.0.1", port);
    auto post = [&](const std::string& path, const nlohmann::json& body) {
      auto r = http.Post(path, body.dump(), "application/json");
      return r && r->status < 400 ? nlohmann::json::parse(r->body) : nlohmann::json();
    };
    const auto reg = post("/auth/register", {{"password", "muvo"}, {"clientversion", 3}});
    const auto login = post("/auth/login", {{"password", reg.value("password", "")}, {"clientversion", 3}});
    const std::string base = "/player/" + login.value("sessionid", "") + "/";
    const auto me = post(base + "get", {{"clientversion", 3}});
    const auto ticket = post(base + "getrandomticket", {{"clientversion", 3}});
    post(base + "finishrace", {{"clientversion", 3},
                               {"mytime", 40.0},
                               {"styles", nlohmann::json::object()},
                               {"ticketid", ticket["_id"]},
                               {"carid", me["cardbids"][0]}});
    return post(base + "get", {{"clientversion", 3}});
  }
  // The own player's race, as the race's finish reports it.
  void ownRace() {
    ASSERT_TRUE(raceOnTheServer(player()->carDBIds().front(), 40.0).is_object());
    runFor(1.0);
  }
  GlobalLeaderboardView* view() {
    SidePanelUI* side = SidePanelUI::instance();
    if (!side) return nullptr;
    for (const auto& d : side->drawers())
      if (auto* lb = dynamic_cast<LeaderboardPanel*>(d.get())) return lb->view().get();
    return nullptr;
  }
  std::vector<std::shared_ptr<GlobalLeaderboardEntry>> rows() {
    std::vector<std::shared_ptr<GlobalLeaderboardEntry>> out;
    if (GlobalLeaderboardView* v = view(); v && v->list())
      for (const auto& e : v->list()->elements())
        if (auto row = std::dynamic_pointer_cast<GlobalLeaderboardEntry>(e)) out.push_back(row);
    return out;
  }
  // Opens the drawer and waits for its list.
  void openBoard(int requestsBefore) {
    ASSERT_TRUE(tapWhenThere(SidePanelUI::LEADERBOARD_ID));
    ASSERT_TRUE(runUntil([&] { return view() && view()->requests() >= requestsBefore && !rows().empty(); }, 10));
    runFor(1.0);  // slid in, rows faded in
  }
  std::string countdown(double serverTime) {
    const double left = std::max(serverTime - Helper::getTimeInSeconds(), 0.0);
    return UILoca::text("globalleaderboard.update",
                        {{"time", Helper::millisecondsToTimeDisplayHoursAndMinutesAndSeconds(left * 1000)}});
  }
  // The drawer's text counts to that time (it ticks once a second).
  bool countsDownTo(double serverTime) {
    const std::string shown = view()->refreshText()->text();
    for (double d : {-1.0, 0.0, 1.0})
      if (shown == countdown(serverTime + d)) return true;
    ADD_FAILURE() << shown << " is no countdown to " << countdown(serverTime);
    return false;
  }
  void press(const platform::DisplayObject& o) {
    const auto c = o.localToGlobal({o.width() / 2, o.height() / 2});
    loop->stage().injectTouch(1, platform::TouchPhase::Began, c.x, c.y);
    frame();
    loop->stage().injectTouch(1, platform::TouchPhase::Ended, c.x, c.y);
    frame();
  }
};
}  // namespace

TEST_F(Leaderboard, ListsEveryRankedPlayerCountsToTheNextChangeThenShowsWhoRacedAndOpensTheirPages) {
  ASSERT_TRUE(waitState("MainState", 60)) << gameState();
  ASSERT_TRUE(runUntil([] { return FullScreenUI::instance() == nullptr; }, 30));
  const std::string me = *player()->id();
  // The board changes every 300 s of the server's clock; started just after
  // a change, the first part of this test stays before the next one however
  // the wall clock stands.
  server->advanceClock(300.0 - std::fmod(server->now(), 300.0) + 5.0);
  Helper::setServerTime(server->now());

  openBoard(1);
  const double next = view()->board()->nextRefresh();
  const std::size_t players = view()->board()->ranks().size();
  EXPECT_EQ(rows().size(), players);
  EXPECT_GE(players, 5u) << "the four computer players and the own player";
  for (const auto& row : rows()) EXPECT_TRUE(row->visible() && row->stage() != nullptr);
  EXPECT_EQ(rows()[0]->left()->text(), "1.\tBulb Master");
  EXPECT_EQ(rows()[0]->right()->text(), "230");
  EXPECT_LE(rows()[0]->right()->localToGlobal({rows()[0]->right()->width(), 0}).x,
            rows()[0]->localToGlobal({rows()[0]->width(), 0}).x)
      << "the points stand past the row's right edge";
  EXPECT_TRUE(countsDownTo(next));
  if (drawn()) {
    auto s = shot("leaderboard-01");
    // Five blue rows down the drawer, not one.
    for (int i = 0; i < 5; ++i) {
      const auto& r = *rows()[static_cast<std::size_t>(i)];
      const auto at = r.localToGlobal({0, 0});
      const double y = (at.y + r.height() / 2) / LayerContext::WINDOW_HEIGHT;
      EXPECT_GT(s.share(0.05, y - 0.01, 0.45, y + 0.01, blueRow), 0.3) << "row " << i;
    }
  }
  ASSERT_TRUE(tap(SidePanelUI::LEADERBOARD_ID));  // closed again
  runFor(0.5);

  // Two real players race. Before the server's next change the drawer asks
  // nothing and shows the board it holds, its countdown running on.
  const nlohmann::json other = otherPlayerRaces();
  ASSERT_GT(other.value("stars", 0), 0);
  ownRace();
  if (HasFatalFailure()) return;
  const int ownStars = serverPlayer(me).value("stars", 0);
  ASSERT_GT(ownStars, 0);
  runFor(3.0);
  openBoard(1);
  EXPECT_EQ(view()->requests(), 1);
  EXPECT_EQ(view()->board()->nextRefresh(), next);
  EXPECT_TRUE(countsDownTo(next));
  ASSERT_TRUE(tap(SidePanelUI::LEADERBOARD_ID));
  runFor(0.5);

  // Past the change (on both clocks: the game takes the server's), in a
  // new main menu: the new list holds both players with their points, and
  // the countdown runs to the change after, one period on, not 5 minutes
  // from this opening.
  server->advanceClock(next - server->now() + 40);
  Helper::setServerTime(server->now());
  ASSERT_TRUE(tapWhenThere(SidePanelUI::SETTINGS_ID));
  ASSERT_TRUE(waitState("SettingsState")) << gameState();
  ASSERT_TRUE(tapWhenThere("backbutton"));
  ASSERT_TRUE(waitState("MainState")) << gameState();
  runFor(1.0);
  openBoard(1);
  const double after = view()->board()->nextRefresh();
  EXPECT_EQ(after, next + 300);
  EXPECT_TRUE(countsDownTo(after));
  EXPECT_LT(after - Helper::getTimeInSeconds(), 270) << "the countdown started again at this opening";
  int points = 1 << 30;
  bool seenOwn = false, seenOther = false;
  std::shared_ptr<GlobalLeaderboardEntry> dune, own;
  for (const auto& rank : view()->board()->ranks()) {
    EXPECT_LE(rank.data, points) << "not by points";
    points = static_cast<int>(rank.data);
    if (rank.playerid == me) seenOwn = rank.data == ownStars;
    if (rank.playerid == other.value("_id", "")) seenOther = rank.data == other.value("stars", 0);
  }
  EXPECT_TRUE(seenOwn) << "the own race is not on the board";
  EXPECT_TRUE(seenOther) << "the other player's race is not on the board";
  EXPECT_EQ(rows().size(), view()->board()->ranks().size());
  for (std::size_t i = 0; i < rows().size(); ++i) {
    const auto& rank = view()->board()->ranks()[i];
    if (rank.playerid == "cpu_dune") dune = rows()[i];
    if (rank.playerid == me) own = rows()[i];
  }
  ASSERT_NE(dune, nullptr);
  ASSERT_NE(own, nullptr);
  if (drawn()) shot("leaderboard-02-after-races");

  // The own row opens nothing; a computer player's row opens its page.
  press(*own);
  runFor(0.5);
  EXPECT_EQ(gameState(), "MainState");
  press(*dune);
  ASSERT_TRUE(waitState("PlayerInfoState")) << gameState();
  ASSERT_TRUE(runUntil([] { return PlayerInfoUI::instance() != nullptr; }, 10));
  runFor(2.0);
  const auto& board = PlayerInfoUI::instance()->leaderboard();
  ASSERT_NE(board, nullptr) << "the player page has no track leaderboard";
  ASSERT_EQ(board->column()->numChildren(), TrackLBView::ROWS);
  auto row = [&](int i) { return std::dynamic_pointer_cast<LeaderboardEntryView>(board->column()->getChildAt(i)); };
  ASSERT_NE(row(0), nullptr);
  EXPECT_EQ(row(0)->left()->text(), "1. \tDune Runner");
  EXPECT_FALSE(row(0)->right()->text().empty());
  // The time stands inside its row.
  const auto timeAt = row(0)->right()->localToGlobal({row(0)->right()->width(), 0});
  EXPECT_LE(timeAt.x, row(0)->localToGlobal({row(0)->width(), 0}).x);
  EXPECT_EQ(row(1)->left()->text(), std::string("2. \t") + LeaderboardEntryView::EMPTY_NAME);
  // At the bottom left: 30 % of the window wide, 70 % high.
  const auto at = board->localToGlobal({0, 0});
  EXPECT_NEAR(at.x, 0, 1);
  EXPECT_NEAR(at.y + board->height(), LayerContext::WINDOW_HEIGHT, 1);
  EXPECT_NEAR(board->width(), 0.3 * LayerContext::WINDOW_WIDTH, 1);
  if (drawn()) {
    auto s = shot("leaderboard-03-player-page");
    EXPECT_GT(s.share(0.0, 0.35, 0.28, 0.95, lit), 0.3) << "no track leaderboard at the bottom left";
  }
}
