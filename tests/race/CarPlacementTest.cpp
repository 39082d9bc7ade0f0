#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "controller/car/CarPlacement.h"
#include "factory/CarFactory.h"
#include "support/FixtureCar.h"

namespace {
constexpr float kStep = static_cast<float>(1000.0 / 60.0 * 0.001);

struct SettledCar {
  b2World world{b2Vec2(0, 10)};
  b2Body* ground = nullptr;
  std::vector<AxleData> axles;
  CarChassis car;

  SettledCar() {
    ground = makeFlatGround(world);
    car = CarFactory::assemble(world, 3, -3, fixtureCarBlueprint(), axles);
    for (int i = 0; i < 60; ++i) world.Step(0.05f, 6, 6);
  }
  void frames(int n) {
    for (int f = 0; f < n; ++f) {
      for (auto& a : axles) a.delegate()(*a.axle());
      world.Step(kStep, 6, 6);
    }
  }
};
}  // namespace

TEST(CarPlacement, HeadStartMovesTheWholeCarAboveTheSurfaceAndWakesIt) {
  SettledCar s;
  // Let it fall asleep first: a moved sleeping car must still take part.
  for (int i = 0; i < 200; ++i) s.world.Step(kStep, 6, 6);
  ASSERT_FALSE(s.car.carBody->IsAwake());

  // Target 0.5 m above the ground: the wheels would end up in it.
  const double targetX = 40, targetY = -0.5;
  CarPlacement::headStartTeleport(*s.car.carBody, s.axles, targetX, targetY,
                                  [](double, double) { return std::optional<double>(0.0); });
  EXPECT_TRUE(s.car.carBody->IsAwake());
  EXPECT_FLOAT_EQ(s.car.carBody->GetAngle(), 0.0f);
  EXPECT_NEAR(s.car.carBody->GetPosition().x, 40.0f, 1e-4f);
  for (auto& a : s.axles) {
    const float r = a.tireFixture()->GetShape()->m_radius;
    EXPECT_TRUE(a.tireBody()->IsAwake());
    EXPECT_LE(a.tireBody()->GetPosition().y + r, 1e-4f);  // at or above the surface
    // Axle body and wheel moved together: the axle's centre is the wheel's.
    EXPECT_NEAR(a.axleBody()->GetWorldCenter().x, a.tireBody()->GetPosition().x, 1e-3f);
    EXPECT_NEAR(a.axleBody()->GetWorldCenter().y, a.tireBody()->GetPosition().y, 1e-3f);
  }
  // Ten settle steps: the car stands on the ground, not in it.
  for (int i = 0; i < 10; ++i) s.world.Step(0.016f, 6, 6);
  EXPECT_NEAR(s.car.carBody->GetAngle(), 0.0f, 0.05f);
  EXPECT_EQ(touchingContacts(s.axles[0].tireBody(), s.ground) + touchingContacts(s.axles[1].tireBody(), s.ground), 2);
  for (auto& a : s.axles) {
    EXPECT_LT(a.tireBody()->GetPosition().y, -0.4f);  // wheel centre above the surface
  }
}

TEST(CarPlacement, ReviveTurnsTheStuckCarBackOntoItsWheels) {
  SettledCar s;
  // Stuck on its roof.
  CarPlacement::reviveReset(*s.car.carBody, s.axles);  // turned over
  s.frames(120);
  const float a0 = std::remainder(s.car.carBody->GetAngle(), 2.0f * std::numbers::pi_v<float>);
  ASSERT_GT(std::fabs(a0), 2.5f);
  CarPlacement::reviveReset(*s.car.carBody, s.axles);
  s.frames(180);
  const float a1 = std::remainder(s.car.carBody->GetAngle(), 2.0f * std::numbers::pi_v<float>);
  EXPECT_LT(std::fabs(a1), 0.2f);
  for (auto& a : s.axles) {
    const b2Vec2 d = a.tireBody()->GetPosition() - s.car.carBody->GetPosition();
    EXPECT_LT(d.Length(), 2.5f);  // the joints held the car together
    EXPECT_TRUE(std::isfinite(a.tireBody()->GetPosition().y));
  }
}
