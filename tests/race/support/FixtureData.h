/*
 * Reads JSON files from the test data directory and builds the fixture car's definition from one
 * of them.
 */
#pragma once
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "model/car/CarDefinition.h"

inline nlohmann::json readTestJson(const std::string& relative) {
  std::ifstream in(std::string(KESTRUN_TEST_DATA_DIR) + "/" + relative);
  std::stringstream ss;
  ss << in.rdbuf();
  /* A file that can't be opened gives empty text, on which parse throws. */
  return nlohmann::json::parse(ss.str());
}

inline std::shared_ptr<CarDefinition> fixtureCarDefinition() {
  const auto j = readTestJson("race/fixture_car.json");
  return CarDefinition::fromObject(&j);
}
