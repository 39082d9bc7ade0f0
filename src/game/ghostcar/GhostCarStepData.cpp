/*
 * Reads and writes the four values of one sampled body under matching keys, so a not-a-number goes
 * out as null and comes back as not-a-number.
 */
#include "ghostcar/GhostCarStepData.h"

#include "model/ModelJson.h"

using MJ = ModelJson;

GhostCarStepData::GhostCarStepData(const nlohmann::json* data) {
  if (data == nullptr) return;
  x_ = MJ::readReal(*data, "x");
  y_ = MJ::readReal(*data, "y");
  r_ = MJ::readReal(*data, "r");
  rv_ = MJ::readReal(*data, "rv");
}

nlohmann::json GhostCarStepData::getAsObject() const {
  return nlohmann::json{{"x", MJ::real(x_)}, {"y", MJ::real(y_)}, {"r", MJ::real(r_)}, {"rv", MJ::real(rv_)}};
}
