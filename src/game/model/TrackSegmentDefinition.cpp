/*
 * Reads ground types from a JSON array, one definition per element. A field is assigned only if
 * its key is found, so the others keep their defaults: no text, NaN for the reals and 0 for the
 * client version.
 */
#include "model/TrackSegmentDefinition.h"

#include "model/ModelJson.h"

using MJ = ModelJson;

TrackSegmentDefinition::TrackSegmentDefinition(const nlohmann::json& data) {
  // Key by key: a missing key leaves its field unset.
  if (MJ::find(data, "type")) type_ = MJ::readText(data, "type");
  if (MJ::find(data, "friction")) friction_ = MJ::readReal(data, "friction");
  if (MJ::find(data, "restitution")) restitution_ = MJ::readReal(data, "restitution");
  if (MJ::find(data, "density")) density_ = MJ::readReal(data, "density");
  if (MJ::find(data, "untilheight")) untilheight_ = MJ::readReal(data, "untilheight");
  if (MJ::find(data, "tile")) tile_ = MJ::readText(data, "tile");
  if (MJ::find(data, "tiletop")) tiletop_ = MJ::readText(data, "tiletop");
  if (MJ::find(data, "minclientversion")) minclientversion_ = MJ::readInt(data, "minclientversion");
}

void TrackSegmentDefinition::dispose() {
  // Only the texts are dropped; the numbers keep their values.
  type_.reset();
  tile_.reset();
  tiletop_.reset();
}

std::vector<std::shared_ptr<TrackSegmentDefinition>> TrackSegmentDefinition::readList(const nlohmann::json& reply) {
  std::vector<std::shared_ptr<TrackSegmentDefinition>> out;
  // A reply of another kind, such as an object, gives an empty list.
  if (!reply.is_array()) return out;
  for (const auto& e : reply) out.push_back(std::make_shared<TrackSegmentDefinition>(e));
  return out;
}
