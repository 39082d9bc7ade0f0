/*
 * Checks how modifiers filed under dotted paths combine into one number. Tests hand a full list of
 * sources to updateMap, then read a path back with a base value and a default, so the result shows
 * the summing rule and which fallback applied.
 */
#include <gtest/gtest.h>

#include "model/car/CarModifierMap.h"

namespace {
ModifierSource item(const std::string& id, const std::string& path, double value, const std::string& type = "") {
  return ModifierSource{id, path, value, type};
}
}  // namespace

TEST(CarModifierMap, SumsContributionsNotBasePlusContributions) {
  CarModifierMap map;
  map.updateMap({item("a", "engine.maxpower", 0.5, "percent"), item("b", "engine.maxpower", 1.0, "percent")});
  // Percent values are shares of the base: 0.5 * 200 + 1.0 * 200 = 300. Adding the base too would
  // give 500.
  EXPECT_DOUBLE_EQ(map.getModifierValue({"engine", "maxpower"}, 200, 0), 300);
  map.updateMap({item("a", "engine.maxpower", 0.5, "percent"), item("b", "engine.maxpower", 1.0, "percent"),
                 item("c", "engine.maxpower", 2)});
  // A value without a type is added as it stands, and a and b are replaced, not counted twice.
  EXPECT_DOUBLE_EQ(map.getModifierValue({"engine", "maxpower"}, 200, 0), 302);
}

TEST(CarModifierMap, MissingPathGivesDefaultInnerNodeGivesZero) {
  CarModifierMap map;
  EXPECT_DOUBLE_EQ(map.getModifierValue({"tires", "friction"}, 2, 2), 2);
  map.updateMap({item("a", "tires.friction", 1.5, "percent"), item("x", "", 7)});
  EXPECT_DOUBLE_EQ(map.getModifierValue({"tires", "friction"}, 2, 2), 3);
  EXPECT_DOUBLE_EQ(map.getModifierValue({"tires"}, 2, 9), 0);  // inner node lists nothing
  EXPECT_DOUBLE_EQ(map.getModifierValue({"engine", "accpersecond"}, 10, 0), 0);
  map.updateMap({});
  // The empty update dropped the old entries.
  EXPECT_DOUBLE_EQ(map.getModifierValue({"tires", "friction"}, 2, 2), 2);
}

TEST(CarModifierMap, PrefixPathsCoexist) {
  CarModifierMap map;
  map.updateMap({item("a", "tires", 4), item("b", "tires.friction", 0.5)});
  EXPECT_DOUBLE_EQ(map.getModifierValue({"tires"}, 1, 0), 4);
  EXPECT_DOUBLE_EQ(map.getModifierValue({"tires", "friction"}, 1, 0), 0.5);
  map.dispose();
  EXPECT_DOUBLE_EQ(map.getModifierValue({"tires"}, 1, -1), -1);
}
