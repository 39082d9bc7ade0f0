/*
 * Feeds car definitions to the validator and the car factory and checks that both agree. The
 * catalogue's cars, as they stand and raised to the top level, must give an empty message and a
 * car. Copies spoiled by one edit each must give a message, a null car and a world without bodies.
 * The edits are made on the JSON before CarDefinition::fromObject reads it, so parsing is tested
 * along with the limits.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <functional>
#include <string>

#include "factory/CarFactory.h"
#include "factory/CarRanges.h"
#include "model/car/CarDefinition.h"
#include "model/car/CarModel.h"
#include "support/FixtureData.h"

using nlohmann::json;

namespace {
// The catalogue's cars as the development server hands them out.
json catalogueCars() { return readTestJson("../../server/data/cars.json"); }

// A car of the catalogue at its top level: every value the upgrades raise,
// raised by the 8 % of each of four levels.
json topLevel(json car) {
  // The levels compound: 1.08^4 is about 1.36, so a value of 100 becomes about 136, not 132.
  const double f = std::pow(1.08, 4);
  car["body"]["rotationforce"] = car["body"]["rotationforce"].get<double>() * f;
  // Engine power is not multiplied: the catalogue's own top value is taken where it exists,
  // otherwise the power stays as it was.
  car["engine"]["maxpower"] = car["engine"].value("maxpoweronmaxlevel", car["engine"]["maxpower"].get<double>());
  car["engine"]["accpersecond"] = car["engine"]["accpersecond"].get<double>() * f;
  // Brake power falls as the level rises, with 0.5 as the floor: 0.9 becomes about 0.66, while 0.6
  // would give 0.44 and is held at 0.5.
  car["brakes"]["brakepower"] = std::max(0.5, car["brakes"]["brakepower"].get<double>() / f);
  for (auto& t : car["tires"]) t["friction"] = t["friction"].get<double>() * f;
  return car;
}
}  // namespace

TEST(HostileCar, CatalogueCarsAtEveryLevelAreAccepted) {
  const json cars = catalogueCars();
  ASSERT_EQ(cars.size(), 5u);
  for (const json& car : cars) {
    for (const json& c : {car, topLevel(car)}) {
      SCOPED_TRACE(c["carid"].get<std::string>());
      auto def = CarDefinition::fromObject(&c);
      EXPECT_EQ(CarFactory::validateDefinition(*def), "");
      // A new world for each car keeps one car's bodies out of the next check.
      b2World world(b2Vec2(0, 10));
      EXPECT_NE(CarFactory::createCar(world, 0, 0, def), nullptr);
    }
  }
  EXPECT_EQ(CarFactory::validateDefinition(*fixtureCarDefinition()), "");
}

TEST(HostileCar, ValuesNoRealCarHasAreRefusedBeforeAnythingIsBuilt) {
  struct Case {
    const char* what;
    std::function<void(json&)> edit;
  };
  const Case cases[] = {
      {"chassis scaled to 1e20",
       [](json& c) {
         for (auto& v : c["body"]["b2verts"]) {
           v["x"] = v["x"].get<double>() * 1e20;
           v["y"] = v["y"].get<double>() * 1e20;
         }
       }},
      {"a 1000 m chassis",
       [](json& c) {
         for (auto& v : c["body"]["b2verts"]) v["x"] = v["x"].get<double>() * 333;
       }},
      {"no rotation force", [](json& c) { c["body"].erase("rotationforce"); }},
      {"rotation force 1e30", [](json& c) { c["body"]["rotationforce"] = 1e30; }},
      {"negative tire friction", [](json& c) { c["tires"][0]["friction"] = -5; }},
      {"tire friction 1e30", [](json& c) { c["tires"][1]["friction"] = 1e30; }},
      {"tire radius 1e6 m", [](json& c) { c["tires"][0]["b2radius"] = 1e6; }},
      {"tire radius 1 mm", [](json& c) { c["tires"][0]["b2radius"] = 0.001; }},
      {"tire 100 m from the body", [](json& c) { c["tires"][1]["bodypos"]["x"] = 100; }},
      {"tire density 0", [](json& c) { c["tires"][1]["density"] = 0; }},
      {"no brakes", [](json& c) { c.erase("brakes"); }},
      {"brake power 1.5", [](json& c) { c["brakes"]["brakepower"] = 1.5; }},
      {"no engine", [](json& c) { c.erase("engine"); }},
      {"an empty engine", [](json& c) { c["engine"] = json::object(); }},
      {"engine power 1e30", [](json& c) { c["engine"]["maxpower"] = 1e30; }},
      {"engine power 0", [](json& c) { c["engine"]["maxpower"] = 0; }},
      {"engine brake 2", [](json& c) { c["engine"]["enginebrake"] = 2; }},
      {"jetpack force 1e30", [](json& c) { c["specialPower"] = 1e30; }},
      {"body restitution 10", [](json& c) { c["body"]["bodyrestitution"] = 10; }},
      {"tire restitution 10", [](json& c) { c["axles"]["tirerestitution"] = 10; }},
      {"body friction -1", [](json& c) { c["body"]["bodyfriction"] = -1; }},
      {"body density 1e30", [](json& c) { c["body"]["bodydensity"] = 1e30; }},
      {"nine tires",
       [](json& c) {
         // Seven more copies of the first tire bring a car with two tires to the nine of the
         // label.
         for (int i = 0; i < 7; ++i) c["tires"].push_back(c["tires"][0]);
       }},
  };
  const json base = catalogueCars()[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case edits its own copy, so a refusal comes from that one edit and not from an earlier
    // one.
    json car = base;
    c.edit(car);
    auto def = CarDefinition::fromObject(&car);
    EXPECT_NE(CarFactory::validateDefinition(*def), "");
    b2World world(b2Vec2(0, 10));
    EXPECT_EQ(CarFactory::createCar(world, 0, 0, def), nullptr);
    // A null result alone would not show a chassis left over from a half-built car; the body count
    // does.
    EXPECT_EQ(world.GetBodyCount(), 0);
  }
}
