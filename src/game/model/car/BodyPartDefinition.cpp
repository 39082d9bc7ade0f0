/*
 * Reads a car body's material values, bounding box, centres, jets and outline from JSON, and
 * writes into an object supplied by the caller. The base part reads first and writes last. Reading
 * replaces the earlier values, so an object can be initialised again.
 */
#include "model/car/BodyPartDefinition.h"

#include "model/ModelJson.h"

using MJ = ModelJson;
using json = nlohmann::json;

void BodyPartDefinition::initFromObject(const json* obj) {
  CarPartDefinition::initFromObject(obj);
  const json& o = orEmpty(obj);
  bodyDensity_ = MJ::readReal(o, "bodydensity");
  bodyFriction_ = MJ::readReal(o, "bodyfriction");
  bodyRestitution_ = MJ::readReal(o, "bodyrestitution");
  rotationForce_ = MJ::readReal(o, "rotationforce");
  // Reset first, so that without an "aabb" object the box of an earlier read does not remain.
  aabb_ = Rect();
  if (const json* a = MJ::find(o, "aabb"); a != nullptr && a->is_object()) {
    aabb_ = Rect{MJ::readReal(*a, "x"), MJ::readReal(*a, "y"), MJ::readReal(*a, "width"), MJ::readReal(*a, "height")};
  }
  massCenter_ = MJ::readVec2(o, "masscenter");
  engineCenter_ = MJ::readVec2(o, "enginecenter");
  engineScale_ = MJ::readRealOr(o, "enginescale", 1);
  // Made even when no "jet" is found, because getAsObject uses jet_ without a null check. The
  // corner jets below stay null in that case.
  jet_ = std::make_shared<JetDefinition>(MJ::find(o, "jet"));
  auto corner = [&](const char* key) -> std::shared_ptr<JetDefinition> {
    const json* j = MJ::find(o, key);
    return j ? std::make_shared<JetDefinition>(j) : nullptr;
  };
  jetTopRight_ = corner("jettopright");
  jetTopLeft_ = corner("jettopleft");
  jetBottomLeft_ = corner("jetbottomleft");
  jetBottomRight_ = corner("jetbottomright");
  // The loop below appends, so without this a second read would join two outlines.
  bodyVerts_.clear();
  if (const json* v = MJ::readArray(o, "b2verts"))
    for (const auto& e : *v) bodyVerts_.push_back(MJ::toVec2(e));
}

json& BodyPartDefinition::getAsObject(json& obj) const {
  obj["bodydensity"] = MJ::real(bodyDensity_);
  obj["bodyfriction"] = MJ::real(bodyFriction_);
  obj["bodyrestitution"] = MJ::real(bodyRestitution_);
  obj["rotationforce"] = MJ::real(rotationForce_);
  obj["aabb"] = json{{"x", MJ::real(aabb_.x)},
                     {"y", MJ::real(aabb_.y)},
                     {"width", MJ::real(aabb_.width)},
                     {"height", MJ::real(aabb_.height)}};
  // A separate object, so that the jet's keys do not land among the body's own.
  json jet = json::object();
  obj["jet"] = jet_->getAsObject(jet);
  json verts = json::array();
  for (const auto& v : bodyVerts_) verts.push_back(MJ::vec2(v));
  obj["b2verts"] = std::move(verts);
  return CarPartDefinition::getAsObject(obj);
}
