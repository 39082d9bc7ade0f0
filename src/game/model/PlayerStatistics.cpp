/*
 * Fills the player's statistics from a JSON object, with the places as integers and the other
 * totals as reals.
 */
#include "model/PlayerStatistics.h"

#include "model/ModelJson.h"

using MJ = ModelJson;

PlayerStatistics::PlayerStatistics(const nlohmann::json* data) {
  // Null or a non-object keeps the defaults: places 0, the rest not-a-number.
  if (data == nullptr || !data->is_object()) return;
  const auto& d = *data;
  firstPlaces_ = MJ::readInt(d, "firstPlaces");
  secondPlaces_ = MJ::readInt(d, "secondPlaces");
  thirdPlaces_ = MJ::readInt(d, "thirdPlaces");
  distancedriven_ = MJ::readReal(d, "distancedriven");
  tracklength_ = MJ::readReal(d, "tracklength");
  tracklikes_ = MJ::readReal(d, "tracklikes");
  cars_ = MJ::readReal(d, "cars");
  totalairtime_ = MJ::readReal(d, "totalairtime");
  totalflips_ = MJ::readReal(d, "totalflips");
}
