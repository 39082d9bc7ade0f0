#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "model/Resources.h"

// One quest of the player. The server spells the level key "level " with a
// trailing blank.
class QuestModel {
 public:
  QuestModel() = default;
  explicit QuestModel(const nlohmann::json& data);

  const std::optional<std::string>& id() const { return id_; }
  int32_t level() const { return level_; }
  int32_t finishamount() const { return finishamount_; }
  int32_t currentamount() const { return currentamount_; }
  const std::optional<std::string>& eventtype() const { return eventtype_; }
  const Resources& reward() const { return reward_; }
  // "3/5": the current and the needed amount.
  std::string getAmountString() const;

 private:
  std::optional<std::string> id_, eventtype_;
  int32_t level_ = 0, finishamount_ = 0, currentamount_ = 0;
  Resources reward_;
};
