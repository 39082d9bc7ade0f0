/*
 * Tests the two helpers a race uses to reach the outside: RaceAds, which turns ad events into one
 * outcome callback, and RaceServer, which sends the finish and hands back the built models. The ad
 * tests play a video on a fake network, dispatch the global ad events by hand and move virtual
 * time to trigger the timeouts. The server test runs the real client against a scripted server
 * until both the result and the ghost upload have arrived.
 */
#include <gtest/gtest.h>

#include "support/Pump.h"
#include "ScriptedServer.h"
#include "ads/AdContext.h"
#include "ads/IAdManager.h"
#include "ads/RaceAds.h"
#include "core/GlobalEventDispatcher.h"
#include "model/FinishedParamsModel.h"
#include "model/PlayerModel.h"
#include "model/TrackModel.h"
#include "model/car/CarDefinition.h"
#include "serverapi/RaceServer.h"
#include "serverapi/RaceServerResult.h"
#include "serverapi/ServerAPI.h"

using testsupport::pumpUntil;

using nlohmann::json;

namespace {
// An ad network that does what the test tells it.
class FakeAds : public IAdManager {
 public:
  void init(const std::string&) override {}
  bool canShowVideo() override { return available; }
  bool hasAdViewsLeft(const std::string&) override { return viewsLeft; }
  void playVideo(const std::string& ctx) override {
    plays++;
    _ctx = ctx;
  }
  const std::string& currentAdContext() const override { return _ctx; }
  // Changes the context without a play, so that a test can make the next reward look as if it came
  // from another video.
  void setContext(std::string ctx) { _ctx = std::move(ctx); }
  bool available = true;
  bool viewsLeft = true;
  int plays = 0;

 private:
  std::string _ctx;
};
}  // namespace

// Holds the RaceAds under test and the fake ad network, and runs on virtual time so that grace and
// give-up delays pass at once.
class RaceAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Clock::useVirtualTime(true);
    auto fake = std::make_unique<FakeAds>();
    // The raw pointer is taken before ownership moves to AdContext; it may be used until tear-down
    // destroys that context.
    ads = fake.get();
    AdContext::initWith(std::move(fake), "p1");
  }
  void TearDown() override {
    AdContext::destroyForTests();
    // Listeners and timers live in global objects and may still lead back to this fixture, so they
    // are removed before it goes.
    GlobalEventDispatcher::Instance().removeAllEventListeners();
    platform::TimerScheduler::instance().clearAll();
    platform::Clock::useVirtualTime(false);
  }
  void play() {
    // Each callback appends instead of assigning, so a second outcome would show up as
    // "rewardednot" and not hide the first.
    raceAds.playVideo(
        "race", [this] { outcome += "rewarded"; }, [this] { outcome += "not"; });
  }
  void advance(double ms) {
    // The clock moves first, so that poll finds the timers that have come due by then.
    platform::Clock::advance(ms);
    platform::TimerScheduler::instance().poll();
  }
  FakeAds* ads = nullptr;
  RaceAds raceAds;
  std::string outcome;
};

TEST_F(RaceAdsTest, ExactlyOneOutcomeFollowsEveryPlay) {
  play();
  GlobalEventDispatcher::Instance().dispatchEventWith(AdContext::ON_REWARDED);
  GlobalEventDispatcher::Instance().dispatchEventWith(AdContext::VIDEO_CLOSED);
  // Waiting out the longest delay gives the close and give-up timers their chance to add a second,
  // wrong outcome.
  advance(RaceAds::GIVE_UP_MS);
  EXPECT_EQ(outcome, "rewarded");
}

TEST_F(RaceAdsTest, ARewardOfAnotherVideoPaysNothingAndEndsTheListening) {
  play();
  ads->setContext("premium");  // the shop's video played after ours
  GlobalEventDispatcher::Instance().dispatchEventWith(AdContext::ON_REWARDED);
  EXPECT_EQ(outcome, "not");
  ads->setContext("race");
  GlobalEventDispatcher::Instance().dispatchEventWith(AdContext::ON_REWARDED);
  EXPECT_EQ(outcome, "not") << "a later reward is not taken for the race's";
}

TEST_F(RaceAdsTest, ClosedEarlyIsNotRewardedAfterTheGrace) {
  play();
  GlobalEventDispatcher::Instance().dispatchEventWith(AdContext::VIDEO_CLOSED);
  // One millisecond before the grace ends nothing may be decided yet; the next step lands exactly
  // on the limit, which counts as expired.
  advance(RaceAds::CLOSE_GRACE_MS - 1);
  EXPECT_EQ(outcome, "");
  advance(1);
  EXPECT_EQ(outcome, "not");
}

TEST_F(RaceAdsTest, RewardJustAfterTheCloseStillCounts) {
  play();
  GlobalEventDispatcher::Instance().dispatchEventWith(AdContext::VIDEO_CLOSED);
  advance(100);
  GlobalEventDispatcher::Instance().dispatchEventWith(AdContext::ON_REWARDED);
  // The close had already started the grace period; letting the time run on shows that the reward
  // called off the "not" that was due.
  advance(RaceAds::GIVE_UP_MS);
  EXPECT_EQ(outcome, "rewarded");
}

TEST_F(RaceAdsTest, NoVideoOrNoViewsLeftIsNotRewardedAtOnce) {
  ads->available = false;
  play();
  EXPECT_EQ(outcome, "not");
  // The video is never started, and the outcome arrives within play itself, without any time
  // passing.
  EXPECT_EQ(ads->plays, 0);
  outcome.clear();
  ads->available = true;
  ads->viewsLeft = false;
  play();
  EXPECT_EQ(outcome, "not");
}

TEST_F(RaceAdsTest, SilenceEndsInNotRewarded) {
  play();
  EXPECT_EQ(ads->plays, 1);
  advance(RaceAds::GIVE_UP_MS);
  EXPECT_EQ(outcome, "not");
}

TEST(RaceServerTest, FinishReplyReachesTheRaceAsTheModelsTheClientBuilt) {
  platform::Clock::useVirtualTime(true);
  ScriptedServer server;
  // The client is a single shared instance, so one left by another test is dropped before this one
  // is pointed at the local server.
  ServerAPI::destroyInstance();
  ServerAPI::init(server.base(), "", 3, 3, 15000);
  ServerAPI::Instance()->setSessionId("s");
  server.onJson("/player/s/finishrace", R"({"loot": {"rating": 3}, "player": {"_id": "p"},
      "updatedTrack": {"_id": "t"}, "car": {"_id": "car7"}, "ghostid": "g"})");
  RaceServer race;
  json step{{"b", {{"x", 1}, {"y", 2}, {"r", 0}, {"rv", 0}}}, {"t", json::array()}, {"s", 0.25}};
  race.sendFinish("ticket", 3.5, "car", json{{"steps", json::array({step, step})}}, json::object());
  std::shared_ptr<RaceServerResult> got;
  race.tellMeWhenItsDone([&](std::shared_ptr<RaceServerResult> r) { got = std::move(r); });
  // The ghost upload needs the reply's ghostid and so starts after the reply; waiting for the
  // result alone could end the test too early.
  ASSERT_TRUE(pumpUntil([&] { return got && server.count("/player/s/appendghost") == 1; }));
  ASSERT_TRUE(got->raceEarnings && got->newPlayerModel && got->updatedTrack && got->carDefinition);
  EXPECT_EQ(got->raceEarnings->rating(), 3);
  EXPECT_EQ(got->newPlayerModel->id(), "p");
  EXPECT_EQ(got->updatedTrack->uid(), "t");
  EXPECT_EQ(got->carDefinition->dbId(), "car7");
  EXPECT_EQ(got->ghostId, "g");
  // The upload is the last request sent, and both recorded steps fit into its one batch.
  EXPECT_EQ(server.seen().back().body["steps"].size(), 2u);
  // The client goes before the scripted server, a local that is destroyed when the test returns.
  ServerAPI::destroyInstance();
  platform::TimerScheduler::instance().clearAll();
  platform::Clock::useVirtualTime(false);
}
