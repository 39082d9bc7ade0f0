/*
 * Pins down how cars, their parts and the car metrics are read from JSON, and what happens to
 * absent, null or odd values. A car is read from the fixture file, written with toObject and read
 * again, which shows which fields the written form drops and what they fall back to. Absent
 * numbers come out as NaN, 0 or a fixed default depending on the field, so each expectation here
 * is part of the format.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "helper/Helper.h"
#include "model/car/CarDefinition.h"
#include "model/car/CarMetrics.h"
#include "platform/time/Clock.h"
#include "ModelFixtures.h"

using json = nlohmann::json;

// Reads the fixture file once and checks the car first, then its parts. Several expectations are
// fallbacks and not values from the file, so a change to car.json can turn one into a plain read.
TEST(CarDefinition, ReadsFullCar) {
  json src = loadModelFixture("car.json");
  auto car = CarDefinition::fromObject(&src);
  EXPECT_EQ(car->dbId(), "5f1c0ffee0000000000000a1");  // "id" empty: "_id"
  EXPECT_EQ(car->carId(), "buggy");
  EXPECT_EQ(car->ownerName(), "Ada");
  EXPECT_EQ(car->locaKey(), "car.buggy");
  EXPECT_EQ(car->minClientVersion(), 2);
  EXPECT_EQ(car->maxItems(), 3);
  EXPECT_EQ(car->minLevel(), 4);
  EXPECT_EQ(car->cost(), Resources(5000, 0, 10));
  EXPECT_EQ(car->basicMaintenanceTime(), 600);
  EXPECT_DOUBLE_EQ(car->inMaintenanceUntil(), 1700000600.5);
  EXPECT_EQ(car->maxRacesUntilMaintenance(), 8);
  EXPECT_EQ(car->raceLeftUntilMaintenance(), 5);
  EXPECT_TRUE(car->hasjetpack());
  EXPECT_EQ(car->specialPower(), 2200);
  EXPECT_TRUE(car->isValid());

  const auto& body = *car->body();
  EXPECT_EQ(body.type(), "body");
  EXPECT_EQ(body.gfxScale(), 1);  // 0 gives 1
  // 0xFFFF0000 as a number. It is above 2147483647, so the colour has to be held unsigned.
  EXPECT_EQ(body.color(), 4294901760u);
  EXPECT_EQ(body.aniSteps(), 6);
  EXPECT_EQ(body.upgradeCost(), Resources(400, 0, 0));
  EXPECT_DOUBLE_EQ(body.currentProgressValue(), 0.3);
  EXPECT_EQ(body.aabb(), (BodyPartDefinition::Rect{-1, -0.5, 2, 1}));
  EXPECT_EQ(body.massCenter(), (Vec2{0.1, 0.2}));
  EXPECT_DOUBLE_EQ(body.engineScale(), 0.8);
  EXPECT_EQ(body.jetDefinition()->jetGFX(), "jet_");
  EXPECT_EQ(body.jetDefinition()->aniEnd(), 4);
  // The corner jets are optional: one that is not there is an empty pointer, while the main jet
  // exists even without data.
  ASSERT_TRUE(body.jetTopLeftDefinition());
  EXPECT_FALSE(body.jetTopRightDefinition());
  ASSERT_EQ(body.bodyVerts().size(), 4u);
  EXPECT_EQ(body.bodyVerts()[2], (Vec2{1, 0.3}));

  EXPECT_EQ(car->engine()->maxPowerOnMaxLevel(), 900);  // 0 gives maxpower
  EXPECT_EQ(car->engine()->minHeadstart(), 700);
  EXPECT_EQ(car->engine()->engineSound(), 2);
  EXPECT_DOUBLE_EQ(car->axles()->tireRestitution(), 0.2);
  EXPECT_DOUBLE_EQ(car->brakes()->brakePower(), 0.8);

  ASSERT_EQ(car->tires().size(), 2u);
  EXPECT_EQ(car->tires()[0]->tireId(), "rear");
  EXPECT_TRUE(car->tires()[0]->accelerates());
  EXPECT_TRUE(car->tires()[0]->brakes());
  EXPECT_EQ(car->tires()[1]->bodyPosition(), (Vec2{0, 0}));  // no "bodypos"
  // NaN marks a number that was not given. It is unequal even to itself, hence isnan and not
  // EXPECT_EQ.
  EXPECT_TRUE(std::isnan(car->tires()[1]->restitution()));
  ASSERT_EQ(car->badges().size(), 2u);
  EXPECT_EQ(car->badges()[1]->position(), (Vec2{0, 0}));
  ASSERT_EQ(car->items().size(), 1u);
  EXPECT_EQ(car->items()[0]->affects(), "body.rotationforce");
}

// The written form is smaller than the one read: ids, owner, maintenance data, jetpack and special
// power are left out. A car read back from it therefore has defaults in those places and is not
// valid, while the remaining fields checked below survive unchanged.
TEST(CarDefinition, WrittenFormReadsBackAsGhostCar) {
  json src = loadModelFixture("car.json");
  auto car = CarDefinition::fromObject(&src);
  json written = car->toObject();
  for (const char* key : {"id", "_id", "ownername", "basicmaintenancetime", "inmaintenanceuntil",
                          "maxracesuntilmaintenance", "racesuntilmaintenance", "hasjetpack", "specialPower"})
    EXPECT_FALSE(written.contains(key)) << key;
  EXPECT_FALSE(written["body"].contains("animationsteps"));
  EXPECT_FALSE(written["body"].contains("masscenter"));
  EXPECT_FALSE(written["engine"].contains("maxpoweronmaxlevel"));
  EXPECT_TRUE(written["tires"][0]["accellerates"].get<bool>());
  EXPECT_EQ(written["badges"][1]["pos"], json::parse(R"({"x": 0, "y": 0})"));
  // Proves that the dumped text is legal JSON, which a bare NaN would break.
  ASSERT_TRUE(json::accept(written.dump()));

  auto back = CarDefinition::fromObject(&written);
  EXPECT_FALSE(back->dbId().has_value());
  EXPECT_EQ(back->ownerName(), "implement_server");
  // The source had 1700000600.5 here; without the key the time is 0.
  EXPECT_EQ(back->inMaintenanceUntil(), 0);
  EXPECT_FALSE(back->hasjetpack());
  // 2200 was not written, so the default of 1500 stands in.
  EXPECT_EQ(back->specialPower(), 1500);
  EXPECT_FALSE(back->isValid());
  // With no key for the value at the top level, the reader takes maxPower, just as it does for a 0
  // in the source.
  EXPECT_EQ(back->engine()->maxPowerOnMaxLevel(), back->engine()->maxPower());
  // Unlike the value above this one has no fallback: 700 is dropped and comes back as NaN.
  EXPECT_TRUE(std::isnan(back->engine()->minHeadstart()));
  EXPECT_EQ(back->body()->massCenter(), (Vec2{0, 0}));
  EXPECT_EQ(back->body()->engineScale(), 1);
  EXPECT_FALSE(back->body()->jetTopLeftDefinition());
  // Everything else reads back equal.
  EXPECT_EQ(back->carId(), car->carId());
  EXPECT_EQ(back->cost(), car->cost());
  EXPECT_EQ(back->minLevel(), car->minLevel());
  EXPECT_EQ(back->locaKey(), car->locaKey());
  EXPECT_EQ(back->body()->bodyVerts(), car->body()->bodyVerts());
  EXPECT_EQ(back->body()->aabb(), car->body()->aabb());
  EXPECT_EQ(back->body()->color(), car->body()->color());
  EXPECT_EQ(back->body()->level(), 2);
  EXPECT_EQ(back->body()->jetDefinition()->x(), car->body()->jetDefinition()->x());
  EXPECT_EQ(back->engine()->accPerSecond(), 1200);
  EXPECT_EQ(back->tires()[0]->bodyPosition(), car->tires()[0]->bodyPosition());
  EXPECT_EQ(back->tires()[1]->tireId(), "front");
  EXPECT_EQ(back->badges()[0]->gfxPath(), "badge_gold");
  EXPECT_DOUBLE_EQ(back->items()[0]->percentage(), 12.5);
  // Writing the reduced car again gives the same JSON, so nothing more is lost after the first
  // round.
  EXPECT_EQ(back->toObject(), written);
}

TEST(CarDefinition, DefaultsWithoutObjectOrKeys) {
  // For both fields a missing key, null and an empty value ("" or 0) mean the same and give the
  // default; anything else is kept, as with "Bo" and 10.
  struct Case {
    const char* text;
    const char* owner;
    double power;
  } cases[] = {
      {"{}", "implement_server", 1500},
      {R"({"ownername": "", "specialPower": 0})", "implement_server", 1500},
      {R"({"ownername": null, "specialPower": null})", "implement_server", 1500},
      {R"({"ownername": "Bo", "specialPower": 10})", "Bo", 10},
  };
  for (const auto& c : cases) {
    json o = json::parse(c.text);
    auto car = CarDefinition::fromObject(&o);
    EXPECT_EQ(car->ownerName(), c.owner) << c.text;
    EXPECT_EQ(car->specialPower(), c.power) << c.text;
    EXPECT_FALSE(car->isValid());
    EXPECT_FALSE(car->body()->type().has_value());  // no "type": none
    EXPECT_TRUE(car->tires().empty());
  }
  // A null pointer is accepted and gives a car with defaults, not a null result.
  auto none = CarDefinition::fromObject(nullptr);
  EXPECT_FALSE(none->isValid());
  EXPECT_FALSE(none->dbId().has_value());

  // A filled "id" wins over "_id"; the fixture car above shows the other case, where "id" is
  // empty.
  json onlyId = json::parse(R"({"id": "a", "_id": "b"})");
  EXPECT_EQ(CarDefinition::fromObject(&onlyId)->dbId(), "a");
}

// The result is the end of maintenance minus the server time: 1090 - 1000 = 90. Without an object
// the end is 0, so it is 0 - 1000 = -1000; a time already past is negative and not cut off at 0.
TEST(CarDefinition, MaintenanceTimeUsesServerClock) {
  platform::Clock::useVirtualTime(true, 100000);
  Helper::setServerTime(1000);
  json o = json::parse(R"({"inmaintenanceuntil": 1090})");
  EXPECT_DOUBLE_EQ(CarDefinition::fromObject(&o)->getMaintenanceTimeInSeconds(), 90);
  EXPECT_DOUBLE_EQ(CarDefinition::fromObject(nullptr)->getMaintenanceTimeInSeconds(), -1000);
  // The clock is shared by the whole process, so it has to go back to real time for the tests that
  // follow.
  platform::Clock::useVirtualTime(false);
}

// An "aabb" that is text and not an object gives the unit box at the origin.
TEST(CarParts, BodyAabbTextAndMissingJet) {
  BodyPartDefinition body;
  body.initFromObject(json::parse(R"({"aabb": "none", "type": "body"})"));
  EXPECT_EQ(body.aabb(), (BodyPartDefinition::Rect{0, 0, 1, 1}));
  ASSERT_TRUE(body.jetDefinition());
  EXPECT_TRUE(std::isnan(body.jetDefinition()->x()));
  EXPECT_FALSE(body.jetTopLeftDefinition());
}

// Unset coordinates, scale and graphic are written as null, but the two animation frames as 0.
// Reading the nulls back gives NaN and no graphic again, so an empty jet survives the round trip.
TEST(JetDefinition, FromNoneWritesNulls) {
  JetDefinition jet;
  json o = json::object();
  jet.getAsObject(o);
  EXPECT_TRUE(o["x"].is_null());
  EXPECT_TRUE(o["y"].is_null());
  EXPECT_TRUE(o["scale"].is_null());
  EXPECT_TRUE(o["gfx"].is_null());
  EXPECT_EQ(o["anistart"], 0);
  EXPECT_EQ(o["aniend"], 0);
  ASSERT_TRUE(json::accept(o.dump()));
  JetDefinition back(&o);
  EXPECT_TRUE(std::isnan(back.x()));
  EXPECT_FALSE(back.jetGFX().has_value());
}

// body.max decides whether anything is read at all. If it is missing or null, even a given
// body.min of 1 is ignored and everything checked is NaN; once it is there, other absent parts
// such as the axles are NaN on their own.
TEST(CarMetrics, ReadOnlyWithBodyMax) {
  json full = json::parse(R"({"body": {"min": 1, "max": 2}, "engine": {"min": 3, "max": 4},
      "axles": {"min": 5, "max": 6}, "tires": {"min": 7, "max": 8}})");
  CarMetrics m(&full);
  EXPECT_EQ(m.bodyMin(), 1);
  EXPECT_EQ(m.engineMax(), 4);
  EXPECT_EQ(m.axlesMin(), 5);
  EXPECT_EQ(m.tiresMax(), 8);
  json noAxles = json::parse(R"({"body": {"min": 1, "max": 2}})");
  CarMetrics partial(&noAxles);
  EXPECT_EQ(partial.bodyMax(), 2);
  EXPECT_TRUE(std::isnan(partial.axlesMin()));
  for (const char* text : {"{}", R"({"body": {"min": 1}})", R"({"body": {"min": 1, "max": null}})"}) {
    json o = json::parse(text);
    CarMetrics none(&o);
    EXPECT_TRUE(std::isnan(none.bodyMin())) << text;
    EXPECT_TRUE(std::isnan(none.tiresMax())) << text;
  }
  EXPECT_TRUE(std::isnan(CarMetrics(nullptr).engineMin()));
}
