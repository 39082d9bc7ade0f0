/*
 * Reads and writes the one localisation key that definitions share.
 */
#include "model/car/LocalizedDefinition.h"

#include "model/ModelJson.h"

// A null obj keeps the key from an earlier call.
void LocalizedDefinition::initFromObject(const nlohmann::json* obj) {
  if (obj == nullptr) return;
  locaKey_ = ModelJson::readText(*obj, "locakey");
}

nlohmann::json& LocalizedDefinition::getAsObject(nlohmann::json& obj) const {
  obj["locakey"] = ModelJson::text(locaKey_);
  return obj;
}

nlohmann::json LocalizedDefinition::toObject() const {
  // The virtual getAsObject fills this object, so a subclass's keys are included.
  nlohmann::json obj = nlohmann::json::object();
  getAsObject(obj);
  return obj;
}

void LocalizedDefinition::dispose() { locaKey_.reset(); }
