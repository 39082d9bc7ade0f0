/*
 * Reads one quest from its JSON entry and formats its progress.
 */
#include "model/QuestModel.h"

#include "model/ModelJson.h"

QuestModel::QuestModel(const nlohmann::json& data) {
  id_ = ModelJson::readText(data, "id");
  level_ = ModelJson::readInt(data, "level ");
  finishamount_ = ModelJson::readInt(data, "finishamount");
  currentamount_ = ModelJson::readInt(data, "currentamount");
  eventtype_ = ModelJson::readText(data, "eventtype");
  reward_ = Resources::read(data, "reward");
}

// The amounts are not clamped: 7 of 5 gives "7/5", and a default quest "0/0".
std::string QuestModel::getAmountString() const {
  return std::to_string(currentamount_) + "/" + std::to_string(finishamount_);
}
