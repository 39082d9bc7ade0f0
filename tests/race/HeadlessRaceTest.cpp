/*
 * Drives a settled car through the fixture's world for a fixed number of frames, then compares
 * wheel contacts, chassis angle, view position, race clock and engine power with known values.
 */
#include <box2d/box2d.h>

#include "controller/RaceTimeController.h"
#include "controller/car/AccelerationController.h"
#include "controller/car/TireController.h"
#include "model/physics/BodyToDisplayObjectAdapter.h"
#include "support/HeadlessRace.h"

TEST_F(HeadlessRace, SettledCarHasTwoWheelContactsThroughTheWorldsDispatch) {
  settle();
  input.accelerating = false;
  for (int f = 0; f < 60; ++f) raceFrame();
  EXPECT_EQ(controllers.tireController()->groundContactCounter(), 2);
  EXPECT_NEAR(car->chassisAngle(), 0.0, 0.01);
  EXPECT_EQ(car->axleDatas()[0].currentlyTouching(), "street");
  // The world mirrors the chassis onto its view.
  EXPECT_NEAR(view->body->x(), car->carBody()->GetPosition().x * 30.0, 1e-3);
}

TEST_F(HeadlessRace, GasHeldDrivesRightAndTheClockCountsRaceFrames) {
  settle();
  const double startX = car->bodyPixelX();
  input.accelerating = true;
  double raceTime = 0;
  for (int f = 0; f < 300; ++f) {
    raceFrame();
    // Summed step by step like a clock would, not computed as 300 * kStep: the exact comparison
    // below needs the same rounding.
    raceTime += kStep;
  }
  EXPECT_GT(car->bodyPixelX(), startX + 300);
  EXPECT_EQ(controllers.raceTimeController()->raceTime(), raceTime);
  EXPECT_EQ(controllers.accellerationController()->power(), 60);
  EXPECT_TRUE(requests.empty());
}
