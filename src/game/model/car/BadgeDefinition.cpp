/*
 * Moves a badge between JSON and its fields, using the same three keys both ways.
 */
#include "model/car/BadgeDefinition.h"

#include "model/ModelJson.h"

using MJ = ModelJson;

void BadgeDefinition::initFromObject(const nlohmann::json* obj) {
  static const nlohmann::json empty = nlohmann::json::object();
  // A null obj reads as an empty object, so the fields are still overwritten.
  const nlohmann::json& o = obj ? *obj : empty;
  gfxPath_ = MJ::readText(o, "gfxpath");
  position_ = MJ::readVec2(o, "pos");
  minClientVersion_ = MJ::readInt(o, "minclientversion");
}

nlohmann::json& BadgeDefinition::getAsObject(nlohmann::json& obj) const {
  obj["gfxpath"] = MJ::text(gfxPath_);
  obj["pos"] = MJ::vec2(position_);
  obj["minclientversion"] = minClientVersion_;
  return obj;
}
