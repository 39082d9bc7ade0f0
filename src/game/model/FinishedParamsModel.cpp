/*
 * Copies the reward blocks, times, item and rating out of the server's loot object.
 */
#include "model/FinishedParamsModel.h"

#include "model/ModelJson.h"

using MJ = ModelJson;

FinishedParamsModel::FinishedParamsModel(const nlohmann::json* loot) {
  // A null pointer or a non-object leaves the defaults: absent blocks, NaN times and rating 0.
  if (loot == nullptr || !loot->is_object()) return;
  const auto& d = *loot;
  targetLoot_ = Resources::read(d, "targetLoot");
  targetBonus_ = Resources::read(d, "targetBonus");
  collectedLoot_ = Resources::read(d, "collectedLoot");
  adBonus_ = Resources::read(d, "adBonus");
  bestTime_ = MJ::readReal(d, "besttime");
  timeDiff_ = MJ::readReal(d, "timediff");
  itemWon_ = MJ::readText(d, "itemwon");
  rating_ = MJ::readInt(d, "rating");
}
