/*
 * Parses JSON sample data for the model tests; a missing file or malformed JSON ends in an
 * exception.
 */
#pragma once
#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

// Reads tests/data/models/<name>.
inline nlohmann::json loadModelFixture(const std::string& name) {
  std::ifstream in(std::string(KESTRUN_TEST_DATA_DIR) + "/models/" + name);
  if (!in) throw std::runtime_error("missing fixture " + name);
  return nlohmann::json::parse(in);
}
