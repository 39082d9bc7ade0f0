/*
 * Loads a wheel's mounting point, contact material, radius and drive flags from JSON and writes
 * them back, leaving the shared part fields to CarPartDefinition.
 */
#include "model/car/TirePartDefinition.h"

#include "model/ModelJson.h"

using MJ = ModelJson;

void TirePartDefinition::initFromObject(const nlohmann::json* obj) {
  CarPartDefinition::initFromObject(obj);
  // The reads below go through this reference, not the pointer, so they also run when obj is null.
  const nlohmann::json& o = orEmpty(obj);
  bodyPosition_ = MJ::readVec2(o, "bodypos");
  friction_ = MJ::readReal(o, "friction");
  restitution_ = MJ::readReal(o, "restitution");
  density_ = MJ::readReal(o, "density");
  physicsRadius_ = MJ::readReal(o, "b2radius");
  accelerates_ = MJ::readFlag(o, "accellerates");
  brakes_ = MJ::readFlag(o, "brakes");
  tireId_ = MJ::readText(o, "tireid");
}

nlohmann::json& TirePartDefinition::getAsObject(nlohmann::json& obj) const {
  obj["bodypos"] = MJ::vec2(bodyPosition_);
  obj["friction"] = MJ::real(friction_);
  obj["restitution"] = MJ::real(restitution_);
  obj["density"] = MJ::real(density_);
  obj["b2radius"] = MJ::real(physicsRadius_);
  obj["accellerates"] = accelerates_;
  obj["brakes"] = brakes_;
  obj["tireid"] = MJ::text(tireId_);
  // The base writes last, so it would win if both used the same key.
  return CarPartDefinition::getAsObject(obj);
}
