// The results after a race in the running game, against the local server:
// the track's board shows the run just driven (not the player's previous
// one), the bonus video offered after the finish says what it pays and its
// bonus is counted, and a tutorial race's stars count against its parts.
#include <cmath>

#include "RaceInGameFixture.h"
#include "context/ApplicationContext.h"
#include "core/localisation/LocaProvider.h"
#include "helper/Helper.h"
#include "serverapi/ServerAPI.h"
#include "statemachines/race/FinishState.h"
#include "ui/CountUpLabel.h"
#include "ui/KTextField.h"
#include "ui/finishcelebration/FinishedRaceCelebration.h"
#include "ui/finishcelebration/RaceFinishedUI.h"
#include "ui/finishcelebration/RatingStars.h"
#include "ui/finishcelebration/ResourceOutcomeCounter.h"
#include "ui/leaderboard/LeaderboardEntryView.h"
#include "ui/leaderboard/TrackLBView.h"
#include "ui/popup/WatchAdForRaceBonusPopup.h"

namespace {

std::string loca(const std::string& key) { return LocaProvider::Instance()->getLocaWithArgs(key); }

class RaceResults : public RaceInGame {
 protected:
  FinishedRaceCelebration* celebration() {
    RaceFinishedUI* ui = RaceFinishedUI::instance();
    return ui ? ui->celebration().get() : nullptr;
  }
  // Drives to the line; false when the race did not end there.
  bool driveToTheFinish() {
    HeldKeys held;
    auto keys = arrowKeys(held);
    const bool finished = runUntil([&] { return race()->currentState() == race()->finish(); }, 240, keys);
    releaseKeys(held);
    return finished;
  }
  // The results until their summary (continue button and board) shows.
  bool resultsSummary() {
    return runUntil(
        [&] {
          return race() && race()->currentState() == race()->results() && celebration() &&
                 celebration()->summaryShown() && celebration()->counter()->done();
        },
        60);
  }
  // The board's rows that read "you", as "name|time".
  std::vector<std::string> ownRows() {
    std::vector<std::string> rows;
    const auto& board = celebration()->leaderboard();
    if (!board) return rows;
    for (const auto& child : board->column()->children())
      if (auto* row = dynamic_cast<LeaderboardEntryView*>(child.get()))
        if (row->left()->text().find(loca("you")) != std::string::npos) rows.push_back(row->right()->text());
    return rows;
  }
  std::string clock(double seconds) {
    return Helper::millisecondsToTimeDisplayMinutesAndSecondsAndMilliseconds(std::floor(seconds * 1000.0));
  }
  // The server's ticket for its track, for a player past the first
  // tutorials (whose results count every panel), in the first ticket's car.
  std::shared_ptr<TicketModel> nextTicket(const std::string& serverTrack, const TicketModel& first) {
    bool recorded = false;
    ServerAPI::Instance()->finishTutorialId("quests", [&](const nlohmann::json&) { recorded = true; });
    EXPECT_TRUE(runUntil([&] { return recorded; }, 10));
    std::shared_ptr<TicketModel> next;
    ServerAPI::Instance()->getTicketForTrack(
        serverTrack, [&](const nlohmann::json& reply) { next = std::make_shared<TicketModel>(&reply); });
    EXPECT_TRUE(runUntil([&] { return next != nullptr; }, 10));
    if (next) next->setCarDef(first.carDef());
    return next;
  }
  static bool holdsMoneyToken() {
    auto player = ApplicationContext::Instance()->playerModel();
    return player && player->getDoubleCoinsItem() != nullptr;
  }
  // The server holds the player's ghost on the track whole (its upload ended).
  bool uploadDone(const std::string& trackId) {
    devserver::Database db((folder / "server" / "kestrun.sqlite").string(), false);
    devserver::Statement s(
        db, "SELECT COUNT(*) FROM ghosts WHERE track_id = ? AND final = 1 AND player_id NOT LIKE 'cpu%'");
    s.bind(1, trackId);
    return s.step() && s.integer(0) > 0;
  }
};

}  // namespace

TEST_F(RaceResults, ARunDrivenAgainFasterShowsItsNewTimeOnTheBoardAndTheWatchedVideosBonusIsPaid) {
  startRepeatableGame();
  if (HasFatalFailure()) return;
  finishTutorialSequence("startrace3");  // five lamps and the rev game, as the time-out test races
  if (HasFatalFailure()) return;
  // The first run on a longer stretch than the second (the server keeps
  // the times it is sent); the bonus video declined.
  auto track = trackOf({"part1", "part1"});
  auto first = serverTicket();
  ASSERT_TRUE(first && first->track());
  const std::string serverTrack = first->track()->uid();
  ASSERT_FALSE(serverTrack.empty());
  first->setCarDef(GameContext::Instance()->carDefinitions().begin()->second);
  first->setTrack(track);
  ASSERT_TRUE(first->adBonusOption()) << "a newcomer's ticket offers the bonus video";
  enterRace(first);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(driveToTheFinish());
  const double slow = race()->finish()->raceTime();
  ASSERT_TRUE(tapButton(WatchAdForRaceBonusPopup::CLOSE_ID, 30));
  ASSERT_TRUE(resultsSummary());
  std::vector<std::string> own = ownRows();
  ASSERT_NE(celebration()->leaderboard(), nullptr) << "no board for the raced track";
  ASSERT_EQ(own.size(), 1u) << "the run the server keeps is on the board once";
  EXPECT_EQ(own[0], clock(slow));
  ASSERT_TRUE(tapButton(FinishedRaceCelebration::CONTINUE_ID, 30));
  ASSERT_TRUE(runUntil([&] { return inState("MainState"); }, 20));
  ASSERT_TRUE(runUntil([&] { return uploadDone(serverTrack); }, 30)) << "the first run's ghost never arrived";

  // The second run, on the same server track, faster: the video watched.
  auto second = nextTicket(serverTrack, *first);
  ASSERT_NE(second, nullptr);
  second->setTrack(trackOf({"part1"}));
  ASSERT_TRUE(second->adBonusOption());
  ASSERT_FALSE(holdsMoneyToken()) << "the first run won the money token, which pays instead of the video";
  enterRace(second);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(driveToTheFinish());
  const double fast = race()->finish()->raceTime();
  ASSERT_LT(fast, slow - 1.0);
  ASSERT_TRUE(runUntil([] { return KButton::getButtonById(WatchAdForRaceBonusPopup::WATCH_ID) != nullptr; }, 30));
  EXPECT_EQ(loca("watchad.race.description").find("continue"), std::string::npos)
      << "the question after the finish speaks of going on with the race";
  ASSERT_TRUE(tapButton(WatchAdForRaceBonusPopup::WATCH_ID, 30));
  ASSERT_TRUE(resultsSummary());
  own = ownRows();
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0], clock(fast)) << "the board shows the previous run, " << clock(slow);
  // The video's bonus: a panel of its own, counted to more than nothing;
  // the panel beside the win names the best-time bonus it counts.
  const auto& counters = celebration()->counter()->counters();
  ASSERT_EQ(counters.size(), 5u) << "no video bonus panel";
  EXPECT_NE(counters[3]->shownText(), "0");
  EXPECT_NE(loca("finishrace.targetbonus"), "Bonus") << "a bonus of 0 beside a watched video reads as the video's";
  ASSERT_TRUE(tapButton(FinishedRaceCelebration::CONTINUE_ID, 30));
  ASSERT_TRUE(runUntil([&] { return inState("MainState"); }, 20));
}

// A player who won the money token at a finish is offered no video at the
// next one on a bonus ticket: the token pays the bonus, and the finish goes
// to the server as soon as the winning animation ends.
TEST_F(RaceResults, AMoneyTokenWonAtAFinishPaysTheNextBonusTicketsBonusWithoutTheVideo) {
  itemPrizes = {{"moremoneytoken", 1.0}};
  startRepeatableGame();
  if (HasFatalFailure()) return;
  finishTutorialSequence("startrace3");
  if (HasFatalFailure()) return;
  auto first = ticket();
  ASSERT_TRUE(first && first->track() && first->adBonusOption());
  const std::string serverTrack = first->track()->uid();
  first->setTrack(trackOf({"part1"}));
  ASSERT_FALSE(holdsMoneyToken());
  enterRace(first);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(driveToTheFinish());
  ASSERT_TRUE(tapButton(WatchAdForRaceBonusPopup::CLOSE_ID, 30)) << "no token yet: the video is offered";
  ASSERT_TRUE(resultsSummary());
  ASSERT_TRUE(holdsMoneyToken()) << "the finish's prize is not in the player's inventory";
  ASSERT_TRUE(tapButton(FinishedRaceCelebration::CONTINUE_ID, 30));
  ASSERT_TRUE(runUntil([&] { return inState("MainState"); }, 20));

  auto second = nextTicket(serverTrack, *first);
  ASSERT_NE(second, nullptr);
  second->setTrack(trackOf({"part1"}));
  ASSERT_TRUE(second->adBonusOption());
  enterRace(second);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(driveToTheFinish());
  const auto asked = [] { return KButton::getButtonById(WatchAdForRaceBonusPopup::WATCH_ID) != nullptr; };
  ASSERT_TRUE(runUntil([&] { return asked() || race()->currentState() == race()->results(); }, 30));
  ASSERT_FALSE(asked()) << "the video is offered to a player whose token pays the bonus";
  ASSERT_TRUE(resultsSummary());
  const auto& counters = celebration()->counter()->counters();
  ASSERT_EQ(counters.size(), 5u) << "no panel for the token's bonus";
  EXPECT_NE(counters[3]->shownText(), "0");
}

TEST_F(RaceResults, ATutorialRacesStarsCountAgainstItsParts) {
  startRepeatableGame();
  if (HasFatalFailure()) return;
  request("gsm_tutorial");
  ASSERT_TRUE(runUntil([&] { return race() && race()->currentState() == race()->rpmGame(); }, 60));
  const auto& ticket = race()->sharedIngameData().racingStateData->ticket;
  ASSERT_TRUE(ticket && ticket->tutorial());
  const int parts = static_cast<int>(ticket->track()->trackpartids().size());
  ASSERT_GT(parts, 1);
  HeldKeys held;
  auto keys = arrowKeys(held);
  FrameChecks f;
  double furthest = 0;
  ASSERT_TRUE(raceToTheFinish(keys, f, 18000, furthest));
  ASSERT_TRUE(f.finished) << "stuck at " << furthest << " m";
  releaseKeys(held);
  ASSERT_TRUE(resultsSummary());
  FinishedRaceCelebration* cel = celebration();
  EXPECT_EQ(cel->stars()->starsShown(), parts) << "one star per part of the raced track";
  const int won = cel->stars()->wonShown();
  EXPECT_GT(won, 0);
  EXPECT_EQ(cel->ratingText()->text(), loca(FinishedRaceCelebration::ratingKey(won, parts)));
}
