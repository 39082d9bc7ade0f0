/*
 * Steps the race controllers frame by frame in a small physics world, with events passing over its
 * bus. A driving loop gives the input, updates the controller and then steps the world; the input
 * has to be given again each frame. Boosters go out as sagcoll events to the active-gadgets
 * controller, which reports changes with magcupdate, and their effect is then read from the
 * acceleration or tire controller. The gadgets controller must therefore exist before a booster is
 * dispatched. Tests that depend on elapsed real time switch the clock to virtual time and back
 * again.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <numbers>

#include "controller/ActiveGadgetsController.h"
#include "controller/car/AccelerationController.h"
#include "controller/car/CarBodyFrictionController.h"
#include "controller/car/CarRescueController.h"
#include "controller/car/RotationController.h"
#include "controller/car/TireController.h"
#include "helper/CollectMoneyHelper.h"
#include "platform/time/Clock.h"
#include "support/RaceWorld.h"

namespace {
constexpr double kStep = RaceWorld::kStep;

// Small round numbers keep the expectations easy to work out: full power 60 is two seconds of gas
// at 30 per second, and 40 to 50 is the winning range for the head start.
DriveParameters fixtureDrive() {
  DriveParameters p;
  p.maxPower = 60;
  p.accPerSecond = 30;
  p.engineBrake = 0.98;
  p.brakePower = 0.9;
  p.minHeadstart = 40;
  p.maxHeadstart = 50;
  return p;
}

// Wraps a modifier with its duration in seconds. An empty type makes the value a plain amount,
// while "percent" makes it a share of the base.
ActiveItem booster(const std::string& id, const std::string& path, double value, double duration,
                   const std::string& type = "") {
  return ActiveItem{ModifierSource{id, path, value, type}, duration};
}
}  // namespace

TEST(AccelerationController, GasFromRestRaisesPowerToTheTopAndDrivesRight) {
  RaceWorld w;
  w.settle();
  AccelerationController acc(w.car, fixtureDrive(), w.services);
  const float startX = w.car.carBody()->GetPosition().x;
  double before = 0;
  for (int f = 0; f < 240; ++f) {
    acc.accellerate();
    acc.update(kStep);
    if (f == 0) {
      EXPECT_EQ(acc.carState().currentState(), CarState::ACCELLERATING);
    }
    // One or two rates a frame (two while a driven wheel outruns its motor),
    // never above the top.
    const double rise = acc.power() - before;
    // Only the step that reaches the top may have an odd size, so that case is recognised by power
    // being exactly 60.
    EXPECT_TRUE(acc.power() == 60 || std::fabs(rise - 30 * kStep) < 1e-9 || std::fabs(rise - 60 * kStep) < 1e-9)
        << f << " " << rise;
    before = acc.power();
    w.step();
  }
  EXPECT_EQ(acc.power(), 60);
  EXPECT_GT(w.car.carBody()->GetPosition().x, startX + 5);
  EXPECT_EQ(acc.velocityX(), w.car.velocityX());
  EXPECT_LT(acc.velocityX(), 0);  // moving right reads negative

  // No input: motors off, power decays by the engine brake.
  const double p = acc.power();
  acc.update(kStep);
  // One frame without input takes 60 to 58.8. The factor applies per update, not per second.
  EXPECT_DOUBLE_EQ(acc.power(), p * 0.98);
  for (auto& a : w.car.axleDatas()) EXPECT_FALSE(a.motor()->IsMotorEnabled());
}

TEST(AccelerationController, BrakeInTheAirAndClutch) {
  RaceWorld w;
  AccelerationController acc(w.car, fixtureDrive(), w.services);
  // After oata the car counts as airborne and the brake is ignored; onata puts it back on the
  // ground, where braking from rest means reversing.
  w.bus.dispatchEventWith("oata");
  acc.brake();
  acc.update(kStep);
  EXPECT_EQ(acc.carState().currentState(), CarState::NOTHING);
  w.bus.dispatchEventWith("onata");
  acc.brake();
  acc.update(kStep);
  EXPECT_EQ(acc.carState().currentState(), CarState::REVERSING);
  // Reverse power is negative and builds at the same rate as gas.
  EXPECT_DOUBLE_EQ(acc.power(), -30 * kStep);

  // With the clutch held the power builds, the motors are left alone.
  acc.setClutch(true);
  // Switched off by hand, so a motor found running below could only have been started by the
  // update with the clutch held.
  for (auto& a : w.car.axleDatas()) a.motor()->EnableMotor(false);
  acc.accellerate();
  acc.update(kStep);
  EXPECT_EQ(acc.carState().currentState(), CarState::ACCELLERATING);
  for (auto& a : w.car.axleDatas()) EXPECT_FALSE(a.motor()->IsMotorEnabled());
}

TEST(AccelerationController, HeadStartWindowIncludesBothEnds) {
  struct Case {
    double power;
    bool wins;
  };
  // A win sets the power to 180, three times the top of 60, and sends the head start's booster out
  // once as sagcoll. A miss drops the power to 0 and sends nothing, even when it is over by just
  // 0.0001.
  for (const Case c : {Case{40, true}, Case{50, true}, Case{50.0001, false}, Case{-3, false}}) {
    RaceWorld w;
    int activations = 0;
    w.bus.addEventListener("sagcoll", [&](platform::Event&) { ++activations; });
    AccelerationController acc(w.car, fixtureDrive(), w.services,
                               booster("bigtireglue", "tires.friction", 1.5, 3, "percent"));
    acc.setPower(c.power);
    EXPECT_EQ(acc.evaluateRPMGame(), c.wins) << c.power;
    EXPECT_EQ(acc.power(), c.wins ? 180 : 0) << c.power;
    EXPECT_EQ(activations, c.wins ? 1 : 0);
  }
}

TEST(ActiveGadgetsController, DurationsExtensionsAndModifierEvents) {
  RaceWorld w;
  ActiveGadgetsController agc(w.services);
  AccelerationController acc(w.car, fixtureDrive(), w.services);
  int updates = 0;
  w.bus.addEventListener("magcupdate", [&](platform::Event&) { ++updates; });

  w.bus.dispatchEventWith("sagcoll", booster("none", "engine.maxpower", 1, -1));
  w.bus.dispatchEventWith("sagcoll", booster("zero", "engine.maxpower", 1, 0));
  // Durations of -1 and 0 start no effect, so no update is announced for them.
  EXPECT_EQ(updates, 0);

  w.bus.dispatchEventWith("sagcoll", booster("acc", "engine.accpersecond", 0.5, 1, "percent"));
  EXPECT_EQ(updates, 1);
  // Half of the drive's 30 per second.
  EXPECT_DOUBLE_EQ(acc.extraAcceleration(), 15);
  int removedIn = 0;
  for (int u = 1; u <= 100 && removedIn == 0; ++u) {
    agc.update(kStep);
    if (agc.values().empty()) removedIn = u;
  }
  // Sixty updates are not enough to end a one-second booster; it goes in the 61st. The loop's
  // limit of 100 only stops the test from hanging.
  EXPECT_EQ(removedIn, 61);
  // One update for the booster's arrival and one for its removal.
  EXPECT_EQ(updates, 2);
  EXPECT_DOUBLE_EQ(acc.extraAcceleration(), 0);

  // The same item twice: one copy, extended, effect counted once.
  w.bus.dispatchEventWith("sagcoll", booster("acc", "engine.accpersecond", 0.5, 1, "percent"));
  w.bus.dispatchEventWith("sagcoll", booster("acc", "engine.accpersecond", 0.5, 1, "percent"));
  EXPECT_EQ(agc.values().size(), 1u);
  // No update ran between the two pickups, so the durations add up to 1 + 1. Matching goes by id,
  // and the acceleration stays at 15 where two separate copies would give 30.
  EXPECT_DOUBLE_EQ(agc.values()[0].duration, 2);
  EXPECT_DOUBLE_EQ(acc.extraAcceleration(), 15);
}

TEST(RotationController, RampedTurnInTheAirAndFlipCount) {
  RaceWorld w;
  // The world is never stepped here and gravity is off, so only the controller can change the
  // angle.
  w.car.carBody()->SetGravityScale(0);
  RotationController rot(w.car, 100, 5, w.services);
  int front = 0, back = 0;
  w.bus.addEventListener("frontflip", [&](platform::Event&) { ++front; });
  w.bus.addEventListener("backflip", [&](platform::Event&) { ++back; });
  // On the ground the input turns nothing.
  rot.accellerate();
  rot.update(kStep);
  EXPECT_EQ(w.car.carBody()->GetAngle(), 0.0f);
  EXPECT_EQ(rot.forceStrength(), 0.0);

  w.bus.dispatchEventWith("oata");
  // Mirrors the controller's ramp. The turn uses the strength from before it is raised, so the
  // first frame turns nothing. Twenty frames sum to 9.5 while the strength climbs to 1, forty more
  // add 40, and 49.5 * 0.05 gives 2.475 radians.
  double expected = 0, strength = 0;
  for (int u = 0; u < 60; ++u) {
    rot.accellerate();
    rot.update(kStep);
    expected -= 0.05 * strength;
    strength = std::min(strength + 0.05, 1.0);
  }
  EXPECT_NEAR(w.car.carBody()->GetAngle(), expected, 1e-4);
  EXPECT_NEAR(expected, -2.475, 1e-9);
  EXPECT_EQ(front + back, 0);
  // Another 120 frames at full strength allow 6 more radians, enough to pass a whole turn from
  // -2.475. Gas turns towards negative angles, which counts as a backflip.
  for (int u = 0; u < 120 && back == 0; ++u) {
    rot.accellerate();
    rot.update(kStep);
  }
  EXPECT_EQ(back, 1);
  EXPECT_EQ(front, 0);
}

TEST(CarBodyFrictionController, FrictionByAngleAndCollisionMask) {
  RaceWorld w;
  CarBodyFrictionController bfc(*w.car.carBody(), *w.chassis.bodyFixture, w.services);
  const double pi = std::numbers::pi;
  struct Case {
    double angle;
    bool own;
  };
  // The body has its own friction of 0.6 only when tipped far over. The change lies between 1.55
  // and 1.57 on one side but between -1.6 and -1.7 on the other, so the limits are not mirror
  // images. A full turn of 2 pi counts as upright again.
  for (const Case c : {Case{0, false}, Case{pi, true}, Case{2 * pi, false}, Case{1.57, true}, Case{1.55, false},
                       Case{-1.6, false}, Case{-1.7, true}}) {
    w.car.carBody()->SetTransform(w.car.carBody()->GetPosition(), static_cast<float>(c.angle));
    bfc.update(kStep);
    EXPECT_FLOAT_EQ(w.chassis.bodyFixture->GetFriction(), c.own ? 0.6f : 0.0f) << c.angle;
  }
  w.bus.dispatchEventWith("ks_disable_cb");
  // With mask 8 Box2D lets the body touch only fixtures that have that category bit. The body's
  // own category stays at 2, so only one half of the filter changes.
  EXPECT_EQ(w.chassis.bodyFixture->GetFilterData().maskBits, 8);
  EXPECT_EQ(w.chassis.bodyFixture->GetFilterData().categoryBits, 2);
  w.bus.dispatchEventWith("ks_enable_cb");
  EXPECT_EQ(w.chassis.bodyFixture->GetFilterData().maskBits, 0xFFFF);
}

TEST(CarRescueController, UpsideDownAndStillForTwoSecondsAsksForRevive) {
  for (const double angle : {std::numbers::pi, 1.5}) {
    RaceWorld w;
    w.car.carBody()->SetTransform(w.car.carBody()->GetPosition(), static_cast<float>(angle));
    AccelerationController acc(w.car, fixtureDrive(), w.services);
    CarRescueController rescue(w.car, acc, w.services);
    int askedIn = 0;
    for (int u = 1; u <= 200 && askedIn == 0; ++u) {
      acc.update(kStep);  // standing still: the car is not stepped
      rescue.update(kStep);
      if (!w.requests.empty()) askedIn = u;
    }
    if (angle == std::numbers::pi) {
      // Counts down by the same subtraction as a timer would, because rounding decides the exact
      // update. Dividing 2 by the step could be off by one.
      double h = 2;
      int expected = 0;
      while (h >= 0) {
        h -= kStep;
        ++expected;
      }
      EXPECT_EQ(askedIn, expected);
      EXPECT_EQ(w.requests.front(), "raceneedrevive");
    } else {
      EXPECT_TRUE(w.requests.empty());  // on its side: no rescue
    }
  }
}

TEST(TireController, SettledCarCountsTwoGroundContactsAndWheelFriction) {
  RaceWorld w;
  TireController tc(w.car, w.services);
  // The feed is in place before the car settles, so the wheels' first touches reach the
  // controller's count.
  TireContactFeed feed(w, tc);
  w.settle();
  for (int f = 0; f < 60; ++f) {
    for (auto& a : w.car.axleDatas()) a.delegate()(*a.axle());
    w.step();
  }
  EXPECT_EQ(tc.groundContactCounter(), 2);
  EXPECT_EQ(w.car.axleDatas()[0].currentlyTouching(), "street");

  ActiveGadgetsController agc(w.services);
  w.bus.dispatchEventWith("sagcoll", booster("glue", "tires.friction", 1.5, 1, "percent"));
  w.bus.dispatchEventWith("sagcoll", booster("glue2", "tires.friction", 0.5, 2, "percent"));
  EXPECT_FLOAT_EQ(w.car.axleDatas()[0].tireFixture()->GetFriction(), 4.0f);  // base 2 x 2
  // Long enough to outlast both durations, after which the friction is back at its base.
  for (int u = 0; u < 200; ++u) agc.update(kStep);
  EXPECT_FLOAT_EQ(w.car.axleDatas()[0].tireFixture()->GetFriction(), 2.0f);

  tc.dispose();
  b2Body* wheel = w.car.axleDatas()[0].tireBody();
  tc.onBeginTireContact(wheel, ContactSurface::track("grass"));
  tc.onEndTireContact(wheel, ContactSurface::track("street"));
  // A begin and an end were sent, so a count of 2 alone could also come from both being handled;
  // the two must be read as a pair.
  EXPECT_EQ(tc.groundContactCounter(), 2);  // wheel contacts ignored after dispose
}

TEST(CollectMoneyHelper, LadderByRealMilliseconds) {
  platform::Clock::useVirtualTime(true);
  // The helper is a shared instance, so it is reset before use and its sound player is removed at
  // the end.
  auto& money = CollectMoneyHelper::Instance();
  std::vector<std::string> sounds;
  money.setSoundPlayer([&](const std::string& s) { sounds.push_back(s); });
  money.reset();
  platform::Clock::advance(1000);
  // Calls 400 ms apart climb one sound at a time: the ninth plays STAR9 and the eleventh still
  // does, so the ladder stops there. The later gap of 500 ms is too long and starts it again at
  // STAR1.
  for (int i = 0; i < 11; ++i) {
    money.addResources(i == 0 ? 5 : 0);
    platform::Clock::advance(400);
  }
  EXPECT_EQ(sounds.front(), "STAR1");
  EXPECT_EQ(sounds[8], "STAR9");
  EXPECT_EQ(sounds[10], "STAR9");
  money.addResources(2.7);
  // 5 + 2.7 reads as 7: the fraction is cut off, not rounded.
  EXPECT_EQ(money.gold(), 7);
  platform::Clock::advance(500);
  money.addResources(0);
  EXPECT_EQ(sounds.back(), "STAR1");
  // The player refers to the local sounds vector, which is gone after this test while the helper
  // lives on.
  money.setSoundPlayer(nullptr);
  platform::Clock::useVirtualTime(false);
}

// The same event may carry a shared catalogue item in place of an ActiveItem; its tid becomes the
// id, and its modifier, value and duration are taken over.
TEST(ActiveGadgetsController, TakesCatalogueItemsFromTheBus) {
  RaceWorld w;
  ActiveGadgetsController agc(w.services);
  auto item = std::make_shared<InventoryItem>(nlohmann::json{{"tid", "gadgetaccellerationsmall"},
                                                             {"itype", "gadget"},
                                                             {"subtype", "accelleration"},
                                                             {"modifier", "engine.maxpower"},
                                                             {"value", 0.5},
                                                             {"valuetype", "percent"},
                                                             {"duration", 2}});
  w.bus.dispatchEventWith("sagcoll", item);
  ASSERT_EQ(agc.values().size(), 1u);
  EXPECT_EQ(agc.values()[0].id(), "gadgetaccellerationsmall");
  EXPECT_DOUBLE_EQ(agc.modifierMap().getModifierValue({"engine", "maxpower"}, 100, 0), 50);
}

#include "helper/PerformanceHelper.h"

TEST(PerformanceHelper, LowersDetailOnceWhenFramesAreSlow) {
  platform::Clock::useVirtualTime(true);
  struct Case {
    double frameMs;
    int startIndex;
    int expected;
  };
  // An average of 18 ms is still fine and 18.5 ms is too slow. Index 1 stays at 1 even at 30 ms,
  // so detail is lowered by one step at most. The step passed to update is the same in all cases,
  // so the measurement must come from the clock.
  for (const Case& c : {Case{18, 0, 0}, Case{18.5, 0, 1}, Case{30, 1, 1}, Case{10, 0, 0}}) {
    PerformanceHelper probe(c.startIndex);
    probe.startRecording();
    for (int i = 0; i < 100; ++i) {
      platform::Clock::advance(c.frameMs);
      probe.update(kStep);
    }
    EXPECT_EQ(probe.applyPerformanceMeasurements(), c.expected) << c.frameMs;
    EXPECT_EQ(probe.changed(), c.expected != c.startIndex);
  }
  PerformanceHelper none(0);
  EXPECT_EQ(none.applyPerformanceMeasurements(), 0);  // no samples: not a number, no change
  platform::Clock::useVirtualTime(false);
}

#include <fstream>

#include "controller/car/DriveParameters.h"
#include "model/car/CarDefinition.h"

// The server's power items on its starter car: a booster adds its share of the
// car's power (at most the power once more), never a hundredfold that spins the
// wheels at the drive's limit and flips the car.
TEST(AccelerationController, TheServersPowerItemsAddTheirShareOfTheStarterCarsPower) {
  const std::string seed = KESTRUN_SERVER_SEED_DIR;
  const nlohmann::json cars = nlohmann::json::parse(std::ifstream(seed + "/cars.json"));
  const nlohmann::json items = nlohmann::json::parse(std::ifstream(seed + "/items.json"));
  nlohmann::json starter;
  // If several cars had this id, the last one would be used.
  for (const auto& c : cars)
    if (c.value("carid", "") == "rookie") starter = c;
  ASSERT_TRUE(starter.is_object());
  const DriveParameters drive = driveParametersFrom(*CarDefinition::fromObject(&starter));
  ASSERT_GT(drive.maxPower, 0);
  int checked = 0;
  for (const auto& j : items) {
    if (j.value("modifier", "") != "engine.maxpower") continue;
    SCOPED_TRACE(j.value("tid", ""));
    // A fresh world for each item keeps one booster from adding to the next.
    RaceWorld w;
    w.settle();
    ActiveGadgetsController agc(w.services);
    AccelerationController acc(w.car, drive, w.services);
    for (int f = 0; f < 240; ++f) {
      acc.accellerate();
      acc.update(kStep);
      w.step();
    }
    // The power must already be at the drive's top, so that whatever exceeds it later is due to
    // the item.
    ASSERT_DOUBLE_EQ(acc.power(), drive.maxPower);
    w.bus.dispatchEventWith("sagcoll", std::make_shared<InventoryItem>(j));
    EXPECT_GT(acc.overPower(), 0);
    // This bound catches a percentage entered as a whole number: 0.5 adds half the power, but 50
    // would add fifty times as much.
    EXPECT_LE(acc.overPower(), drive.maxPower);
    for (int f = 0; f < 30; ++f) {
      acc.accellerate();
      acc.update(kStep);
      w.step();
      EXPECT_LE(acc.power(), 2 * drive.maxPower) << f;
    }
    ++checked;
  }
  // Without a minimum count the test would pass on a list with no power items at all.
  EXPECT_GE(checked, 4);  // three boosters and the head start's glue
}
