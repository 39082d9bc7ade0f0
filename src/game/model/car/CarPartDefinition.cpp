/*
 * Reads and writes the fields common to the car parts. Derived parts call these methods from their
 * own overrides, so one JSON object holds the common keys and the part's own keys side by side.
 */
#include "model/car/CarPartDefinition.h"

#include <cmath>

#include "model/ModelJson.h"

using MJ = ModelJson;
using json = nlohmann::json;

const json& CarPartDefinition::orEmpty(const json* obj) {
  // One shared object serves all calls, so the returned reference stays valid after the function
  // ends.
  static const json empty = json::object();
  return obj ? *obj : empty;
}

// Turns not-a-number into 0 for the progress values.
static double realOrZero(const json& o, const char* key) {
  double d = MJ::readReal(o, key);
  return std::isnan(d) ? 0 : d;
}

void CarPartDefinition::initFromObject(const json* obj) {
  LocalizedDefinition::initFromObject(obj);
  const json& o = orEmpty(obj);
  type_ = MJ::readText(o, "type");
  gfxPath_ = MJ::readText(o, "gfxpath");
  gfxScale_ = MJ::readRealOr(o, "gfxscale", 1);
  colorGFX_ = MJ::readText(o, "colorgfx");
  color_ = MJ::readUInt(o, "color");
  aniSteps_ = MJ::readInt(o, "animationsteps");
  level_ = MJ::readInt(o, "level");
  maxLevel_ = MJ::readInt(o, "maxlevel");
  upgradeCost_ = Resources::read(o, "upgradecost");
  currentProgressValue_ = realOrZero(o, "currentprogressvalue");
  nextProgressValue_ = realOrZero(o, "nextprogressvalue");
}

// The animation steps and both progress values are not written, so a part filled from this output
// alone takes their missing values.
json& CarPartDefinition::getAsObject(json& obj) const {
  obj["type"] = MJ::text(type_);
  obj["gfxpath"] = MJ::text(gfxPath_);
  obj["gfxscale"] = MJ::real(gfxScale_);
  obj["colorgfx"] = MJ::text(colorGFX_);
  obj["color"] = color_;
  obj["level"] = level_;
  obj["maxlevel"] = maxLevel_;
  obj["upgradecost"] = upgradeCost_.getAsObject();
  return LocalizedDefinition::getAsObject(obj);
}

// Clears the texts only; numbers such as the level and animation steps keep their values.
void CarPartDefinition::dispose() {
  LocalizedDefinition::dispose();
  type_.reset();
  gfxPath_.reset();
  colorGFX_.reset();
}
