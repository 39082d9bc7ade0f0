/*
 * Turns one jet entry of a car's JSON into fields and back, using the same six key names in both
 * directions.
 */
#include "model/car/JetDefinition.h"

#include "model/ModelJson.h"

using MJ = ModelJson;

// A key renamed here must be renamed in getAsObject too, or the value is lost on a round trip.
JetDefinition::JetDefinition(const nlohmann::json* data) {
  if (data == nullptr) return;
  x_ = MJ::readReal(*data, "x");
  y_ = MJ::readReal(*data, "y");
  scale_ = MJ::readReal(*data, "scale");
  gfx_ = MJ::readText(*data, "gfx");
  aniStart_ = MJ::readInt(*data, "anistart");
  aniEnd_ = MJ::readInt(*data, "aniend");
}

nlohmann::json& JetDefinition::getAsObject(nlohmann::json& obj) const {
  obj["x"] = MJ::real(x_);
  obj["y"] = MJ::real(y_);
  obj["scale"] = MJ::real(scale_);
  obj["gfx"] = MJ::text(gfx_);
  obj["anistart"] = aniStart_;
  obj["aniend"] = aniEnd_;
  return obj;
}
