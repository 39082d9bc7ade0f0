/*
 * Reads and writes the one brake value on top of the shared part fields, which the base class
 * handles in both directions.
 */
#include "model/car/BrakesPartDefinition.h"

#include "model/ModelJson.h"

void BrakesPartDefinition::initFromObject(const nlohmann::json* obj) {
  CarPartDefinition::initFromObject(obj);
  // orEmpty lets a null obj be read like an object without keys.
  brakePower_ = ModelJson::readReal(orEmpty(obj), "brakepower");
}

nlohmann::json& BrakesPartDefinition::getAsObject(nlohmann::json& obj) const {
  obj["brakepower"] = ModelJson::real(brakePower_);
  return CarPartDefinition::getAsObject(obj);
}
