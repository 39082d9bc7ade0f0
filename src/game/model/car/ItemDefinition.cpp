/*
 * Reads and writes an item's two own fields, leaving the rest to the base class.
 */
#include "model/car/ItemDefinition.h"

#include "model/ModelJson.h"

void ItemDefinition::initFromObject(const nlohmann::json* obj) {
  LocalizedDefinition::initFromObject(obj);
  static const nlohmann::json empty = nlohmann::json::object();
  const nlohmann::json& o = obj ? *obj : empty;
  affects_ = ModelJson::readText(o, "affects");
  percentage_ = ModelJson::readReal(o, "percentage");
}

nlohmann::json& ItemDefinition::getAsObject(nlohmann::json& obj) const {
  obj["affects"] = ModelJson::text(affects_);
  obj["percentage"] = ModelJson::real(percentage_);
  return LocalizedDefinition::getAsObject(obj);
}
