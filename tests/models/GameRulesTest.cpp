/*
 * Checks the rules object against a fixture file and against sparse or extreme JSON, then the
 * calculations built on it: airtime and landing bonuses, conversion to premium, and the experience
 * needed for a level. The level and rescue functions are static and need no rules. The expected
 * tables hold the boundary values on purpose, since the rounding and clamping at those points is
 * what callers see.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/GameRules.h"
#include "ModelFixtures.h"

using json = nlohmann::json;

TEST(GameRules, ReadsEveryKey) {
  GameRules r(loadModelFixture("rules.json"));
  EXPECT_EQ(r.resourcesPerFlip(), Resources(25, 0, 0));
  EXPECT_EQ(r.airtimeDelay(), 0.5);
  EXPECT_EQ(r.airtimeInterval(), 0.25);
  EXPECT_EQ(r.recourcesPerAirtimeSecond(), Resources(10, 0, 0));
  EXPECT_EQ(r.perfectLandingBonus(), 50);
  EXPECT_EQ(r.perfectLandingEarliestFrame(), 2);
  EXPECT_EQ(r.perfectLandingLatestFrame(), 10);
  EXPECT_EQ(r.resourcesSkip(), Resources(0, 0, 2));
  EXPECT_EQ(r.resourcesMaintenanceCost(), Resources(0, 0, 1));
  EXPECT_EQ(r.trackbankfullinhours(), 8);
  EXPECT_EQ(r.basetime(), 20);
  EXPECT_EQ(r.gravitystrength(), 10);
  EXPECT_EQ(r.boostCost(), Resources(500, 0, 0));
  EXPECT_EQ(r.minboostlevel(), 3);
  EXPECT_EQ(r.adwatchoutcome(), Resources(0, 0, 1));
  EXPECT_EQ(r.livesupersonicios(), "ios-live");
  EXPECT_EQ(r.livesupersonicandroid(), "and-live");
  EXPECT_EQ(r.devsupersonicios(), "ios-dev");
  EXPECT_EQ(r.devsupersonicandroid(), "and-dev");
  EXPECT_EQ(r.ratingdaystillpromt(), 3);
  EXPECT_EQ(r.ratinglaunchestillpromt(), 5);
  EXPECT_EQ(r.ratingremindperiod(), 2);
  EXPECT_EQ(r.ratingappstoreid(), 123456);
  EXPECT_EQ(r.ratinggenreid(), 7);
  EXPECT_EQ(r.ratingurl(), "https://example.invalid/app");
  EXPECT_EQ(r.carMetrics().engineMax(), 2000);

  // Without keys a double is NaN, a whole number 0 and a text absent, and an empty bonus table
  // pays 0.
  GameRules empty(json::object());
  EXPECT_TRUE(std::isnan(empty.basetime()));
  EXPECT_EQ(empty.minboostlevel(), 0);
  EXPECT_EQ(empty.getAirtimeBonus(3), 0);
  EXPECT_FALSE(empty.ratingurl().has_value());
}

// The entry used is floor(t) + 1, held at the last one: 1.99 takes entry 2, and 40 the final
// entry. Entry 0 therefore serves -1 up to 0, and earlier times give 0.
TEST(GameRules, AirtimeBonusTable) {
  GameRules r(loadModelFixture("rules.json"));
  struct Case {
    double t;
    int bonus;
  } cases[] = {{0.5, 5}, {1, 10}, {1.99, 10}, {2.5, 20}, {40, 20}, {-0.5, 0}, {-3, 0}, {0, 5}};
  for (const auto& c : cases) EXPECT_EQ(r.getAirtimeBonus(c.t), c.bonus) << c.t;
}

// Entries no bonus can be, from a broken or hostile rules reply, stop at the
// range a bonus has; those that are no number give none.
TEST(GameRules, AirtimeBonusesPastTheirRangeStopAtIt) {
  GameRules r(json{{"airtimebonus", {1.9e16, -1e300, 7.9, 2147483647.5, "x"}}});
  struct Case {
    double t;
    // The lowest int is written as a subtraction because 2147483648 does not fit an int literal.
    // Fractions are cut off, so 7.9 pays 7.
    int bonus;
  } cases[] = {{-0.5, 2147483647}, {0, -2147483647 - 1}, {1, 7}, {2, 2147483647}, {3, 0}};
  for (const auto& c : cases) EXPECT_EQ(r.getAirtimeBonus(c.t), c.bonus) << c.t;
}

// The share falls in a straight line from frame 2 to frame 10: (10 - 6) / (10 - 2) = 0.5, held at
// 1 before and 0 after. With both frames at 5 the span is zero, and frame 5 itself still earns the
// full share.
TEST(GameRules, LandingBonusShare) {
  GameRules r(loadModelFixture("rules.json"));
  EXPECT_EQ(r.getLandingBonusPercentage(0), 1);
  EXPECT_EQ(r.getLandingBonusPercentage(6), 0.5);
  EXPECT_EQ(r.getLandingBonusPercentage(10), 0);
  EXPECT_EQ(r.getLandingBonusPercentage(11), 0);
  GameRules same(json::parse(R"({"perfectlandingearliestframe": 5, "perfectlandinglatestframe": 5})"));
  EXPECT_EQ(same.getLandingBonusPercentage(5), 1);
  EXPECT_EQ(same.getLandingBonusPercentage(6), 0);
}

TEST(GameRules, PremiumLevelsAndRescue) {
  GameRules r(loadModelFixture("rules.json"));
  EXPECT_EQ(r.getInPremium(Resources(250, 0, 3)), 6);
  EXPECT_EQ(r.getInPremium(Resources(0, 1, 0)), 1);
  // A fraction rounds up: with empty rules 2.5 + 1 + 1 = 4.5 costs 5.
  EXPECT_EQ(GameRules(json::object()).getInPremium(Resources(2.5, 1, 1)), 5);

  EXPECT_EQ(GameRules::getPlayerLevelForXP(149), 1);
  EXPECT_EQ(GameRules::getPlayerLevelForXP(150), 2);
  EXPECT_EQ(GameRules::getPlayerLevelForXP(0), 0);
  EXPECT_EQ(GameRules::getPlayerXPForLevel(0), 0);
  // Level n needs 50 * n more than the level before, 25 * n * (n + 1) in total. Reaching the exact
  // amount already grants the level.
  int xp[] = {0, 50, 150, 300, 500, 750};
  for (int level = 0; level <= 5; ++level) {
    EXPECT_EQ(GameRules::getPlayerXPForLevel(level), xp[level]);
    EXPECT_EQ(GameRules::getPlayerLevelForXP(xp[level]), level);
  }
  EXPECT_EQ(GameRules::getRescueCosts(4), 200);
}
