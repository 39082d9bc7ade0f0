/*
 * Checks when a finished race is reported to the server, with which fields, and which callbacks
 * follow. Each test builds a Harness for one kind of track, calls onEnter and then
 * onWinningAnimationEnd, and plays the replies, popup answers and ad outcomes by hand in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/finish/RaceFinishReport.h"
#include "support/FakeRaceServer.h"

namespace {
using Kind = RaceFinishReport::TrackKind;

// The report is declared last and so destroyed first, while the fakes it was given still exist.
// The hooks capture this, so a Harness has to stay where it was built.
struct Harness {
  FakeRaceServer server;
  FakeRaceAds ads;
  FakeRacePopups popups;
  std::vector<std::string> finishedTutorials;
  int results = 0, noResults = 0, leaves = 0;
  std::unique_ptr<RaceFinishReport> report;

  explicit Harness(Kind kind, bool adBonus = false) {
    RaceFinishReport::Race race;
    race.kind = kind;
    race.ticketId = "t1";
    race.tutorialId = "tut1";
    race.carDbId = "car9";
    race.adBonusOption = adBonus;
    race.raceTime = 12.5;
    RaceFinishReport::Hooks hooks;
    hooks.styles = [] { return nlohmann::json{{"frontflips", 1}}; };
    hooks.recordedGhost = [] { return nlohmann::json{{"steps", nlohmann::json::array()}}; };
    hooks.tutorialFinished = [this](const std::string& id) { finishedTutorials.push_back(id); };
    // A null result is counted apart, so a failed reply can be told from a good one.
    hooks.onResult = [this](std::shared_ptr<RaceServerResult> r) { r ? ++results : ++noResults; };
    hooks.leaveRace = [this] { ++leaves; };
    report = std::make_unique<RaceFinishReport>(race, server, &ads, &popups, hooks);
  }
};
}  // namespace

TEST(RaceFinishReport, NormalRaceReportsOnEntryOnceWithItsFields) {
  Harness h(Kind::Normal);
  h.report->onEnter();
  ASSERT_EQ(h.server.ops(), std::vector<std::string>{"finishrace"});
  const auto& r = h.server.requests[0];
  EXPECT_EQ(r["mytime"], 12.5);
  EXPECT_EQ(r["ticketid"], "t1");
  EXPECT_EQ(r["carid"], "car9");
  EXPECT_EQ(r["styles"]["frontflips"], 1);
  h.server.answerFinish();  // the reply comes before the animation ends
  h.report->onWinningAnimationEnd();
  EXPECT_EQ(h.results, 1);
  // Still one request: the end of the animation must not send the report again.
  EXPECT_EQ(h.server.ops().size(), 1u);
}

TEST(RaceFinishReport, BonusVideoPaths) {
  struct Case {
    const char* name;
    bool viewsLeft;
    std::function<void(Harness&)> act;
    std::vector<std::string> ops;
  };
  const std::vector<Case> cases = {
      {"watched",
       true,
       [](Harness& h) {
         h.popups.yes();
         h.ads.rewarded();
         h.server.answer("watchedadafterrace");
       },
       {"watchedadafterrace", "finishrace"}},
      {"declined", true, [](Harness& h) { h.popups.no(); }, {"finishrace"}},
      // Closed early or failed: the result still goes, without the bonus.
      {"closed early",
       true,
       [](Harness& h) {
         h.popups.yes();
         h.ads.notRewarded();
       },
       {"finishrace"}},
      {"no views left", false, [](Harness&) {}, {"finishrace"}},
  };
  for (const auto& c : cases) {
    Harness h(Kind::Normal, true);
    h.ads.viewsLeft = c.viewsLeft;
    h.report->onEnter();
    // With the bonus on offer the report is held back on entry, because a watched video has to
    // reach the server before finishrace.
    EXPECT_TRUE(h.server.requests.empty()) << c.name;
    h.report->onWinningAnimationEnd();
    // With no views left there is no question to ask, so the report goes out at once and act has
    // nothing to do.
    EXPECT_EQ(h.popups.shown, c.viewsLeft ? "watchad" : "") << c.name;
    c.act(h);
    EXPECT_EQ(h.server.ops(), c.ops) << c.name;
    h.server.answerFinish();
    EXPECT_EQ(h.results, 1) << c.name;
    EXPECT_FALSE(h.report->waitingForVideo()) << c.name;
  }
}

TEST(RaceFinishReport, OwnTrackAndTutorial) {
  Harness own(Kind::Own);
  own.report->onEnter();
  own.report->onWinningAnimationEnd();
  EXPECT_TRUE(own.server.requests.empty());
  EXPECT_EQ(own.leaves, 1);

  Harness tut(Kind::Tutorial);
  tut.report->onEnter();
  // A tutorial sends two requests, and both carry the tutorial's id; the race's ticket id t1 is
  // not used.
  EXPECT_EQ(tut.server.ops(), (std::vector<std::string>{"finishtutorial", "finishtutorialid"}));
  EXPECT_EQ(tut.server.requests[0]["ticketid"], "tut1");
  EXPECT_EQ(tut.server.requests[1]["id"], "tut1");
  EXPECT_EQ(tut.finishedTutorials, std::vector<std::string>{"tut1"});  // before the reply
  tut.report->onWinningAnimationEnd();
  tut.server.answerFinish(false);
  EXPECT_EQ(tut.noResults, 1);
}
