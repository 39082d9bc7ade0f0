/*
 * Adds the tire restitution to the shared part fields; the base reads before this class and writes
 * after it.
 */
#include "model/car/AxlesPartDefinition.h"

#include "model/ModelJson.h"

void AxlesPartDefinition::initFromObject(const nlohmann::json* obj) {
  CarPartDefinition::initFromObject(obj);
  tireRestitution_ = ModelJson::readReal(orEmpty(obj), "tirerestitution");
}

nlohmann::json& AxlesPartDefinition::getAsObject(nlohmann::json& obj) const {
  obj["tirerestitution"] = ModelJson::real(tireRestitution_);
  return CarPartDefinition::getAsObject(obj);
}
