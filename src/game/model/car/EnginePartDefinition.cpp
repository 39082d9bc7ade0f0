/*
 * Fills the engine numbers from JSON after the common part fields, and writes back a smaller set
 * of them.
 */
#include "model/car/EnginePartDefinition.h"

#include "model/ModelJson.h"

using MJ = ModelJson;

void EnginePartDefinition::initFromObject(const nlohmann::json* obj) {
  CarPartDefinition::initFromObject(obj);
  const nlohmann::json& o = orEmpty(obj);
  maxPower_ = MJ::readReal(o, "maxpower");
  // maxPower_ must be read first because it is the fallback: "maxpower" 80 alone gives 80 for
  // both.
  maxPowerOnMaxLevel_ = MJ::readRealOr(o, "maxpoweronmaxlevel", maxPower_);
  accPerSecond_ = MJ::readReal(o, "accpersecond");
  engineBrake_ = MJ::readReal(o, "enginebrake");
  engineSound_ = MJ::readInt(o, "enginesound");
  minHeadstart_ = MJ::readReal(o, "minheadstart");
  maxHeadstart_ = MJ::readReal(o, "maxheadstart");
}

// The power at maximum level and the head-start window are left out. An engine with 80 and 120
// therefore reads back as 80 and 80.
nlohmann::json& EnginePartDefinition::getAsObject(nlohmann::json& obj) const {
  obj["maxpower"] = MJ::real(maxPower_);
  obj["accpersecond"] = MJ::real(accPerSecond_);
  obj["enginebrake"] = MJ::real(engineBrake_);
  obj["enginesound"] = engineSound_;
  return CarPartDefinition::getAsObject(obj);
}
