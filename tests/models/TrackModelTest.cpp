/*
 * Feeds JSON fixtures, or small JSON written in place, to TrackModel and checks what it reads and
 * derives: geometry, ghost ranking, bank estimate, extension checks and pixel queries. The fixture
 * loads the part catalogue and the game rules first, and each model then gets the address of that
 * catalogue. Results that depend on time come from the server clock, which the tests set
 * themselves. The expected numbers belong to track.json, trackparts.json and rules.json, so a
 * change in those files moves them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "helper/Helper.h"
#include "model/StaticModelCatalogue.h"
#include "model/TrackModel.h"
#include "platform/time/Clock.h"
#include "ModelFixtures.h"

using json = nlohmann::json;

class TrackModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The virtual clock is process-wide, so TearDown has to switch it off or later tests would run
    // on frozen time.
    platform::Clock::useVirtualTime(true, 5e6);
    catalogue.buildableTrackParts = BuildableTrackPart::readCatalogue(loadModelFixture("trackparts.json"));
    catalogue.gameRules = std::make_shared<GameRules>(loadModelFixture("rules.json"));
  }
  void TearDown() override { platform::Clock::useVirtualTime(false); }
  // The server clock reads s now.
  static void serverTime(double s) { Helper::setServerTime(s); }

  StaticModelCatalogue catalogue;
};

TEST_F(TrackModelTest, ReadsTrackReply) {
  TrackModel t(loadModelFixture("track.json"), &catalogue);
  EXPECT_EQ(t.uid(), "t1");
  EXPECT_TRUE(t.isActive());
  EXPECT_EQ(t.myTime(), 31.5);
  EXPECT_EQ(t.owner(), "p1");
  EXPECT_EQ(t.ownerName(), "Ada");
  EXPECT_EQ(t.ownerXP(), 1200);
  EXPECT_EQ(t.level(), 3);
  EXPECT_EQ(t.bank(), Resources(10, 100, 0));
  EXPECT_EQ(t.maxBank(), Resources(500, 1000, 0));
  EXPECT_EQ(t.resourcesPerHour(), Resources(5, 50, 0));
  EXPECT_EQ(t.costNextSegment(), Resources(1000, 0, 2));
  EXPECT_EQ(t.lasttimeCollectedSec(), 1000000);
  EXPECT_EQ(t.leaderboardId(), "lb_t1");
  EXPECT_EQ(t.excludedcarids(), (std::vector<std::string>{"truck"}));
  EXPECT_EQ(t.trackpartids().size(), 5u);
  EXPECT_EQ(t.getTrackPartAmount("flat12"), 2);
  EXPECT_EQ(t.getTrackPartAmount("missing"), 1);  // kept in the ids, left out of the geometry
  ASSERT_TRUE(t.trackData());
  // Five ids give four segments because "missing" has no catalogue part. The time sum has one term
  // per segment after the base: 7 for both flat12 parts, 0 for drop12, which has no time in the
  // catalogue, and 12 for rise18.
  EXPECT_EQ(t.trackData()->segments().size(), 4u);
  // basetime 20 + 7 + 12 + 0 + 7.
  EXPECT_DOUBLE_EQ(t.getMaxRacingTime(&catalogue), 46);
  EXPECT_DOUBLE_EQ(t.getMaxRacingTime(20.0), 46);
  EXPECT_EQ(t.getResourceBuildingCount(), 3);
  EXPECT_EQ(t.getMinLevelForNextExtension(), 4);
}

TEST_F(TrackModelTest, GhostsSortedAndReadable) {
  TrackModel t(loadModelFixture("track.json"), &catalogue);
  const auto& g = t.ghostCars();
  ASSERT_EQ(g.size(), 4u);
  // Order is by time, fastest first. The two 30.5 s ghosts are then ordered by creation, so 900
  // comes before 1000.
  EXPECT_EQ(g[0]->playerId(), "p4");  // 28 s
  EXPECT_EQ(g[1]->playerId(), "p3");  // 30.5 s created at 900
  EXPECT_EQ(g[2]->playerId(), "p2");  // 30.5 s created at 1000
  EXPECT_EQ(g[3]->playerId(), "p5");  // 40 s
  EXPECT_EQ(g[2]->playerName(), "Bo");
  EXPECT_FALSE(g[0]->playerName().has_value());
  EXPECT_EQ(g[0]->createdTS(), 0);
  EXPECT_EQ(g[3]->createdTS(), 0);  // missing

  // Only a recording with steps and a valid car can be played.
  EXPECT_TRUE(g[2]->isPlayable());
  EXPECT_EQ(g[2]->ghost()->stepCount(), 3u);
  EXPECT_EQ(g[2]->ghost()->head()->rTimestamp(), 0);  // head without "s"
  EXPECT_DOUBLE_EQ(g[2]->ghost()->head()->next()->rTimestamp(), 0.2667);
  EXPECT_EQ(g[2]->ghost()->head()->tires().size(), 2u);
  EXPECT_FALSE(g[1]->isPlayable());  // car without animation steps
  EXPECT_FALSE(g[0]->isPlayable());  // empty recording
  EXPECT_FALSE(g[3]->isPlayable());  // no "ghost"
  EXPECT_EQ(g[3]->ghost()->head(), nullptr);
}

TEST_F(TrackModelTest, EstimatedPositionLeavesGhostListAlone) {
  TrackModel t(loadModelFixture("track.json"), &catalogue);
  EXPECT_EQ(t.getEstimatedPosition(27, 2000), 1);
  EXPECT_EQ(t.getEstimatedPosition(30.5, 2000), 4);  // ties rank behind both 30.5 s ghosts
  // At 950 the tie falls between the ghosts of 900 and 1000: behind the 28 s ghost and the older
  // 30.5 s one, hence third.
  EXPECT_EQ(t.getEstimatedPosition(30.5, 950), 3);
  EXPECT_EQ(t.getEstimatedPosition(50, 2000), 5);
  serverTime(3000);
  // Without a second argument the estimate is made for the current server time. 29 s lies between
  // 28 and 30.5, so the rank is 2 at any timestamp.
  EXPECT_EQ(t.getEstimatedPosition(29), 2);
  // Repeated estimates do not pile up entries.
  EXPECT_EQ(t.ghostCars().size(), 4u);
  EXPECT_EQ(t.getEstimatedPosition(29), 2);
}

TEST_F(TrackModelTest, BankEstimate) {
  json base = json::parse(R"({"bank": {"currencyB": 100}, "resourceperhour": {"currencyB": 50, "currencyA": -100},
      "maxbank": {"currencyB": 1000, "currencyA": 50}, "collectedts": 10000})");
  // Two hours at 50 add 100 to the stored 100, giving 200. A would end at 2 * -100 = -200 and is
  // held at 0.
  serverTime(10000 + 7200);  // two hours later
  TrackModel plain(base, &catalogue);
  EXPECT_EQ(plain.boostFactor(), 1);
  EXPECT_EQ(plain.getBank(), Resources(0, 200, 0));  // A would be negative: 0

  json boosted = base;
  boosted["boostedfactor"] = 2;
  // The boost outlasts the present, so both hours count double: 100 + 2 * 50 * 2 = 300.
  boosted["boosteduntil"] = 10000 + 7200 + 3600;
  EXPECT_EQ(TrackModel(boosted, &catalogue).getBank().currencyB, 300);
  // A boost that ended a minute ago adds nothing, not even for the 119 minutes it covered. A
  // proportional share would give about 299 instead of 200.
  boosted["boosteduntil"] = 10000 + 7200 - 60;
  EXPECT_EQ(TrackModel(boosted, &catalogue).getBank().currencyB, 200);

  json full = base;
  // 990 + 100 would be 1090, so maxbank cuts it to 1000.
  full["bank"]["currencyB"] = 990;
  EXPECT_EQ(TrackModel(full, &catalogue).getBank().currencyB, 1000);

  // The reset also moves the collection time to now. With only the bank emptied, the same two
  // hours would be paid out again.
  plain.resetTrackBank();
  EXPECT_EQ(plain.bank(), Resources());
  EXPECT_EQ(plain.lasttimeCollectedSec(), 17200);
  EXPECT_EQ(plain.getBank(), Resources());
}

TEST_F(TrackModelTest, ExtensionChecksAgainstOwnPlayer) {
  TrackModel t(loadModelFixture("track.json"), &catalogue);  // level 3, next costs 1000 A + 2 premium
  EXPECT_FALSE(t.canExtendTrack(3));
  EXPECT_TRUE(t.canExtendTrack(4));
  EXPECT_FALSE(t.canExtendTrack(&catalogue));  // no own player known
  // The player is added after the model was built: the check reads it from the catalogue at the
  // call. Level 4 is enough to extend, but 1 premium does not cover the 2 needed.
  catalogue.ownPlayer =
      std::make_shared<PlayerModel>(json::parse(R"({"level": 4, "resources": {"currencyA": 1000, "premium": 1}})"));
  EXPECT_TRUE(t.canExtendTrack(&catalogue));
  EXPECT_FALSE(t.canAffordExtendTrack(&catalogue));
  EXPECT_TRUE(t.canAffordExtendTrack(Resources(1000, 0, 2)));
}

TEST_F(TrackModelTest, PixelQueriesAndEmptyModel) {
  TrackModel t(loadModelFixture("track.json"), &catalogue);
  EXPECT_DOUBLE_EQ(t.getYPositionForPosition({90, 0}, 30), 4.25 * 30);
  EXPECT_DOUBLE_EQ(t.getAverageYPositionForXPosition(30, 30), 4.25 * 30);
  // Half the screen width less the position: 480 - 100 = 380.
  EXPECT_EQ(TrackModel::getXPositionOnScreenCenter(100, 960), 380);

  // A null reply still gives a usable model: empty text, NaN for a missing real, no track data,
  // and 0 for a height query.
  TrackModel empty(nullptr, &catalogue);
  EXPECT_EQ(empty.uid(), "");
  EXPECT_EQ(empty.trackData(), nullptr);
  EXPECT_TRUE(empty.ghostCars().empty());
  EXPECT_TRUE(std::isnan(empty.myTime()));
  EXPECT_EQ(empty.getYPositionForPosition({1, 1}, 30), 0);

  t.dispose();
  EXPECT_EQ(t.trackData(), nullptr);
  EXPECT_TRUE(t.trackpartids().empty());
}
