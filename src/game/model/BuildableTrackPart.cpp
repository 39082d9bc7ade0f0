/*
 * Reads track parts from JSON, writes them back and makes shifted copies of them. The constructor
 * keeps the source object beside the parsed fields, and getCloneWithVertOffset parses it again
 * before moving the result. readCatalogue runs each list entry through the same constructor and
 * files only those with an id and a plausible shape.
 */
#include "model/BuildableTrackPart.h"

#include <cmath>

#include "core/logging/Logger.h"
#include "model/ModelJson.h"
#include "model/TrackPartGeometry.h"

using json = nlohmann::json;
using MJ = ModelJson;

BuildableTrackPart::BuildableTrackPart(const json& data) : source_(data) {
  id_ = MJ::readText(data, "id");
  availableatlevel_ = MJ::readInt(data, "availableatlevel");
  clientversion_ = MJ::readInt(data, "clientversion");
  invisible_ = MJ::readFlag(data, "invisible");
  friction_ = MJ::readReal(data, "friction");
  density_ = MJ::readReal(data, "density");
  trackvalue_ = MJ::readReal(data, "trackvalue");
  cost_ = Resources::read(data, "cost");
  timetofinishsec_ = MJ::readRealOr(data, "timetofinishsec", 0);
  group_ = MJ::readInt(data, "group");
  grouppriority_ = MJ::readInt(data, "grouppriority");
  maxAmount_ = MJ::readInt(data, "maxamount");
  // A limit of 0 in the data stands for no limit, so it becomes the largest int.
  if (maxAmount_ == 0) maxAmount_ = NO_LIMIT;
  triggerIndex_ = MJ::readInt(data, "triggerindex");
  orbIndex_ = MJ::readInt(data, "orbindex");
  // Both offsets are required; a part without them is still usable with a zero offset.
  if (MJ::find(data, "orboffset") == nullptr || MJ::find(data, "triggeroffset") == nullptr) {
    Logger::LogError("BuildableTrackPart " + id_.value_or("<no id>") +
                     ": orboffset or triggeroffset missing, using a zero offset");
  }
  orboffset_ = MJ::readVec2(data, "orboffset");
  triggeroffset_ = MJ::readVec2(data, "triggeroffset");
  if (const json* g = MJ::readArray(data, "gadgets"))
    for (const auto& e : *g) gadgets_.emplace_back(e);
  if (const json* v = MJ::readArray(data, "verts")) {
    verts_.reserve(v->size());
    for (const auto& e : *v) verts_.push_back(MJ::toVec2(e));
  }
  tier_ = MJ::readInt(data, "tier");
}

int32_t BuildableTrackPart::getLengthInIndex(double vertsPerSegment) const {
  // Written as a negated comparison so that NaN is turned away along with zero and negative
  // values.
  if (!(vertsPerSegment > 0)) return 0;
  // The fraction is dropped: 25 vertices at 10 per segment give 2.
  return static_cast<int32_t>(std::trunc(static_cast<double>(verts_.size()) / vertsPerSegment));
}

// Values changed through setters do not reach the copy when a source object exists. The copy's own
// source stays unshifted, so cloning a clone starts from the original position again and offsets
// do not add up.
std::unique_ptr<BuildableTrackPart> BuildableTrackPart::getCloneWithVertOffset(int32_t indexOffset, int32_t xOffset,
                                                                               double yOffset) const {
  // A part assembled through setters has no source object; its written form stands in.
  auto copy = std::make_unique<BuildableTrackPart>(source_.is_object() ? source_ : getAsObject());
  for (auto& v : copy->verts_) {
    v.x += xOffset;
    v.y += yOffset;
  }
  // Gadgets, orb and trigger move by the same index offset to keep their places relative to each
  // other: with an offset of 40, an orb index of 5 becomes 45.
  for (auto& g : copy->gadgets_) g.setIndexPosition(g.indexPosition() + indexOffset);
  copy->orbIndex_ += indexOffset;
  copy->triggerIndex_ += indexOffset;
  return copy;
}

json BuildableTrackPart::getAsObject() const {
  json gadgets = json::array();
  for (const auto& g : gadgets_) gadgets.push_back(g.getAsObject());
  json verts = json::array();
  for (const auto& v : verts_) verts.push_back(MJ::vec2(v));
  // The keys must match those the constructor reads, because a clone of a part without a source is
  // parsed from this object.
  return json{{"id", MJ::text(id_)},
              {"availableatlevel", availableatlevel_},
              {"clientversion", clientversion_},
              {"invisible", invisible_},
              {"friction", MJ::real(friction_)},
              {"density", MJ::real(density_)},
              {"trackvalue", MJ::real(trackvalue_)},
              {"cost", cost_.getAsObject()},
              {"timetofinishsec", MJ::real(timetofinishsec_)},
              {"group", group_},
              {"grouppriority", grouppriority_},
              {"triggerindex", triggerIndex_},
              {"orbindex", orbIndex_},
              {"orboffset", MJ::vec2(orboffset_)},
              {"triggeroffset", MJ::vec2(triggeroffset_)},
              {"maxamount", maxAmount_},
              {"gadgets", std::move(gadgets)},
              {"verts", std::move(verts)},
              {"tier", tier_}};
}

void BuildableTrackPart::dispose() {
  id_.reset();
  cost_ = Resources();
  gadgets_.clear();
  verts_.clear();
  // A null source is no object, so a later clone would fall back to the written form of the
  // emptied part.
  source_ = json();
}

BuildableTrackPart::Catalogue BuildableTrackPart::readCatalogue(const json& reply) {
  Catalogue out;
  const json* holder = &reply;
  // Steps into "parts" only when it is an object; otherwise the list is looked for in the reply
  // itself.
  if (const json* parts = MJ::find(reply, "parts"); parts != nullptr && parts->is_object()) holder = parts;
  const json* list = MJ::readArray(*holder, "partlist");
  if (list == nullptr) {
    Logger::LogError("BuildableTrackPart: catalogue without \"partlist\"");
    return out;
  }
  for (const auto& e : *list) {
    auto part = std::make_shared<BuildableTrackPart>(e);
    // Must come before the shape check, whose log line and the filing below both dereference the
    // id.
    if (!part->id()) continue;
    if (auto why = TrackPartGeometry::whyUnreal(part->verts(), part->orboffset(), part->triggeroffset())) {
      Logger::LogError("BuildableTrackPart " + *part->id() + " refused: " + *why);
      // Skipping before the filing means that a refused duplicate leaves an earlier part with the
      // same id in place.
      continue;
    }
    out[*part->id()] = part;
  }
  return out;
}
