/*
 * Assembles cars with CarFactory in Box2D worlds and checks three stages: the bodies, joints and
 * collision filters it creates, the blueprints it refuses, and how a finished car behaves when the
 * world is stepped. Most cases start from a valid fixture blueprint and change one thing.
 * Suspension laws are delegates stored with each axle and act only when the test calls them,
 * before a world step.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "factory/CarFactory.h"
#include "support/FixtureCar.h"

namespace {
// One frame at 60 per second, in seconds: about 0.01667.
constexpr float kStep = static_cast<float>(1000.0 / 60.0 * 0.001);
}

TEST(CarFactory, BuildsChassisAxlesAndWheelsWithTheirFilters) {
  b2World world(b2Vec2(0, 10));
  std::vector<AxleData> axles;
  auto blueprint = fixtureCarBlueprint();
  // Added to the fixture's two tires, so the per-tire counts and the choice of suspension law are
  // tested on more than a pair.
  blueprint.tires.push_back({"third", 0.0, 0.8, 1.0, 1.0, 0.4, false, false});
  CarChassis car = CarFactory::assemble(world, 10, -3, blueprint, axles);
  ASSERT_NE(car.carBody, nullptr);
  ASSERT_EQ(axles.size(), 3u);
  // One chassis, plus an axle body and a wheel body for each tire, makes 7 bodies. Each tire also
  // brings two joints, the sliding axle and the wheel motor, hence 6.
  EXPECT_EQ(world.GetBodyCount(), 1 + 2 * 3);
  EXPECT_EQ(world.GetJointCount(), 2 * 3);
  EXPECT_EQ(car.bodyFixture->GetFilterData().maskBits, 0xFFFF);
  // Box2D never lets fixtures with the same negative group collide, whatever their masks say.
  EXPECT_EQ(car.bodyFixture->GetFilterData().groupIndex, -1);
  EXPECT_TRUE(car.massCenterApplied);
  EXPECT_NEAR(car.carBody->GetLocalCenter().Length(), 0.0f, 1e-6f);

  int massBoxes = 0;
  for (b2Fixture* f = car.carBody->GetFixtureList(); f; f = f->GetNext()) {
    if (f != car.bodyFixture) {
      // A mask of 0 keeps these boxes out of ordinary collisions, so they add mass to the chassis
      // without touching the ground.
      EXPECT_EQ(f->GetFilterData().maskBits, 0);
      ++massBoxes;
    }
  }
  EXPECT_EQ(massBoxes, 3);
  for (std::size_t i = 0; i < axles.size(); ++i) {
    const auto& a = axles[i];
    EXPECT_EQ(a.id(), blueprint.tires[i].tireId);
    EXPECT_TRUE(a.tireBody()->IsBullet());
    EXPECT_FLOAT_EQ(a.tireFixture()->GetRestitution(), 0.1f);  // the axles' value
    EXPECT_FLOAT_EQ(static_cast<float>(a.tireFriction()), static_cast<float>(blueprint.tires[i].friction));
    EXPECT_EQ(a.axleBody()->GetFixtureList()->GetFilterData().maskBits, 0);
    EXPECT_NEAR(a.axleBody()->GetWorldCenter().x, a.tireBody()->GetPosition().x, 1e-4f);
    EXPECT_NEAR(a.axleBody()->GetWorldCenter().y, a.tireBody()->GetPosition().y, 1e-4f);
    EXPECT_FLOAT_EQ(a.motor()->GetMaxMotorTorque(), 10000.0f);
    // The sliding joint starts without motor force; the suspension laws set it once their
    // delegates run.
    EXPECT_FLOAT_EQ(a.axle()->GetMaxMotorForce(), 0.0f);
  }
  // Law A belongs to the first tire of the list, law B to the others.
  axles[0].axle()->SetMotorSpeed(1.0f);
  axles[0].delegate()(*axles[0].axle());
  EXPECT_FLOAT_EQ(axles[0].axle()->GetMotorSpeed(), 0.4f);  // t = 0: 40 % carried over
  axles[1].axle()->SetMotorSpeed(1.0f);
  axles[1].delegate()(*axles[1].axle());
  EXPECT_FLOAT_EQ(axles[1].axle()->GetMotorSpeed(), 0.0f);
  EXPECT_FLOAT_EQ(axles[1].axle()->GetMaxMotorForce(), 600.0f);
}

// Each edit spoils one aspect of a valid blueprint. validate must name a problem, and assemble
// must refuse the car before creating a body, so the caller's world stays unchanged.
TEST(CarFactory, RefusesCarsTheEngineCannotTake) {
  struct Case {
    const char* what;
    void (*edit)(CarBlueprint&);
  };
  const Case cases[] = {
      {"nine vertices",
       [](CarBlueprint& s) {
         s.bodyVerts.clear();
         // Nine points about 40 degrees apart form a convex ring, so only the count is wrong:
         // Box2D polygons take at most 8 vertices by default.
         for (int i = 0; i < 9; ++i) {
           s.bodyVerts.push_back({std::cos(i * 0.698), std::sin(i * 0.698)});
         }
       }},
      {"concave",
       [](CarBlueprint& s) {
         // The vertex (0, -0.2) dents the right side inwards, so the outline turns the other way
         // there.
         s.bodyVerts = {{-1, -1}, {1, -1}, {0, -0.2}, {1, 1}, {-1, 1}};
       }},
      {"no area",
       [](CarBlueprint& s) {
         // All three points lie on one line.
         s.bodyVerts = {{0, 0}, {1, 0}, {2, 0}};
       }},
      {"NaN vertex", [](CarBlueprint& s) { s.bodyVerts[1].x = std::nan(""); }},
      {"zero radius", [](CarBlueprint& s) { s.tires[0].physicsRadius = 0; }},
      {"no tires", [](CarBlueprint& s) { s.tires.clear(); }},
  };
  for (const auto& c : cases) {
    auto blueprint = fixtureCarBlueprint();
    c.edit(blueprint);
    EXPECT_FALSE(CarFactory::validate(blueprint).empty()) << c.what;
    b2World world(b2Vec2(0, 10));
    std::vector<AxleData> axles;
    EXPECT_EQ(CarFactory::assemble(world, 0, 0, blueprint, axles).carBody, nullptr) << c.what;
    EXPECT_EQ(world.GetBodyCount(), 0) << c.what;
  }
  // A mass centre that would leave no inertia keeps the body's own centre.
  auto blueprint = fixtureCarBlueprint();
  // Box2D takes the inertia about the body's origin and subtracts mass times the squared distance
  // to the centre, here at least 1600 times the mass. The result has to stay positive.
  blueprint.massCenterX = 40;
  b2World world(b2Vec2(0, 10));
  std::vector<AxleData> axles;
  auto car = CarFactory::assemble(world, 0, 0, blueprint, axles);
  ASSERT_NE(car.carBody, nullptr);
  EXPECT_FALSE(car.massCenterApplied);
}

TEST(CarFactory, FixtureCarSettlesLevelOnFlatGround) {
  b2World world(b2Vec2(0, 10));
  b2Body* ground = makeFlatGround(world);
  std::vector<AxleData> axles;
  // Gravity is positive in y, so y grows downwards and -3 places the car above the ground.
  CarChassis car = CarFactory::assemble(world, 3, -3, fixtureCarBlueprint(), axles);
  ASSERT_NE(car.carBody, nullptr);
  // The waiting screen's settle: 60 steps of 0.05 s, laws not yet applied.
  for (int i = 0; i < 60; ++i) world.Step(0.05f, 6, 6);
  // Then frames with the suspension laws, as the drive applies them.
  for (int f = 0; f < 60; ++f) {
    // The laws set the joint's motor speed and force, which Step then reads, so they have to run
    // before each step.
    for (auto& a : axles) a.delegate()(*a.axle());
    world.Step(kStep, 6, 6);
  }
  EXPECT_EQ(touchingContacts(axles[0].tireBody(), ground), 1);
  EXPECT_EQ(touchingContacts(axles[1].tireBody(), ground), 1);
  // Level means within 0.01 rad, a little over half a degree.
  EXPECT_NEAR(car.carBody->GetAngle(), 0.0f, 0.01f);
  EXPECT_LT(car.carBody->GetLinearVelocity().Length(), 0.2f);
  // Resting on its wheels: wheel bottoms on the surface.
  EXPECT_NEAR(axles[0].tireBody()->GetPosition().y, -0.5f, 0.05f);
}

#include "controller/car/DriveParameters.h"
#include "model/car/CarDefinition.h"
#include "model/car/CarModel.h"
#include "support/FixtureData.h"

TEST(CarFactory, CarFromItsDefinition) {
  auto def = fixtureCarDefinition();
  ASSERT_TRUE(def->isValid());
  b2World world(b2Vec2(0, 10));
  auto car = CarFactory::createCar(world, 3, -3, def);
  ASSERT_NE(car, nullptr);
  // Axles keep the definition's order, rear first, and in this car only the rear one drives.
  ASSERT_EQ(car->axleDatas().size(), 2u);
  EXPECT_EQ(car->axleDatas()[0].id(), "rear");
  EXPECT_TRUE(car->axleDatas()[0].accelerates());
  EXPECT_FALSE(car->axleDatas()[1].accelerates());
  EXPECT_NEAR(car->carBody()->GetLocalCenter().y, 0.2f, 1e-6f);
  // The lookup returns a pointer to the car's own record, not a copy, and null for an unknown id.
  EXPECT_EQ(car->getAxleDataForId("front"), &car->axleDatas()[1]);
  EXPECT_EQ(car->getAxleDataForId("nope"), nullptr);

  const DriveParameters p = driveParametersFrom(*def);
  EXPECT_EQ(p.maxPower, 60);
  EXPECT_EQ(p.maxPowerOnMaxLevel, 80);
  EXPECT_EQ(p.specialPower, 1500);

  // The follow point runs ahead: 1 px left gives x - 30, capped at 0.4 W
  // left and 0.2 W right.
  const double bx = car->bodyPixelX();
  car->setVelocityX(1);
  EXPECT_DOUBLE_EQ(car->x(), bx - 30);
  // 20 * 30 would be 600 px, but the cap is 384, which is 0.4 of a width of 960. In the other
  // direction 300 px is cut to 192, or 0.2 of it.
  car->setVelocityX(20);
  EXPECT_DOUBLE_EQ(car->x(), bx - 384);
  car->setVelocityX(-10);
  EXPECT_DOUBLE_EQ(car->x(), bx + 192);

  // A ghost's car: axle records and nothing else.
  CarModel ghost(def);
  EXPECT_EQ(ghost.axleDatas().size(), 2u);
  // A car made without a world has no chassis body, so code that handles ghosts must expect null
  // here.
  EXPECT_EQ(ghost.carBody(), nullptr);
}
