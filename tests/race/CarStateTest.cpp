#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "controller/car/CarState.h"
#include "controller/car/DriveDirection.h"

TEST(CarState, RulesFromRest) {
  // Gas from rest: accelerating at once (rule 2).
  CarState gas;
  gas.accellerateThisFrame();
  gas.update(0, 0, 1);
  EXPECT_EQ(gas.currentState(), CarState::ACCELLERATING);
  EXPECT_TRUE(gas.isStandingStill());

  // Brake from rest: reversing at once (rule 6).
  CarState brake;
  brake.reversingThisFrame();
  brake.update(0, 0, 1);
  EXPECT_EQ(brake.currentState(), CarState::REVERSING);

  // No input: nothing, the desired state clears at frame end.
  gas.resetOnFrameEnd();
  gas.update(-10, 0, 1);
  EXPECT_EQ(gas.currentState(), CarState::NOTHING);
}

TEST(CarState, BrakeWhileRollingForwardBrakesThenReverses) {
  CarState s;
  s.accellerateThisFrame();
  s.update(-10, 0, 1);
  s.resetOnFrameEnd();
  s.reversingThisFrame();
  s.update(-10, 0, 1);  // rolling forwards: brake (rule 7)
  EXPECT_EQ(s.currentState(), CarState::BRAKE);
  s.resetOnFrameEnd();
  s.reversingThisFrame();
  s.update(-1, 0, 1);  // below 1.5 px per frame: reverse (rule 6)
  EXPECT_EQ(s.currentState(), CarState::REVERSING);
}

TEST(DriveDirection, ComparesAnglesTheShortWayRound) {
  const double pi = std::numbers::pi;
  struct Case {
    double angle, vx, vy;
    int expected;
  };
  const Case cases[] = {
      {0, -10, 0, 1},              // level, moving right (velocity is prev - cur)
      {0, 10, 0, -1},              // level, moving left: backwards
      {0, 0, 0, 1},                // standing: travel 0 is within reach of pi/2
      {-pi / 2 - 0.01, 0, 10, 1},  // nose straight up, heading just below 2pi, moving up
      {-pi / 2 - 0.01, 0, -10, -1},
      {4 * pi, -10, 0, 1},  // two turns over
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DriveDirection::bodyMovingDirection(c.angle, c.vx, c.vy), c.expected)
        << c.angle << " " << c.vx << " " << c.vy;
  }
  EXPECT_NEAR(DriveDirection::wrapAngleDifference(0.01, 2 * pi - 0.01), 0.02, 1e-12);
  EXPECT_DOUBLE_EQ(DriveDirection::rotationRad(1, 0), 3 * pi / 2);
}
