#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "model/Resources.h"

// What the server says a finished race earned ("loot" of the finish reply).
// Built from nothing every field is absent, the money blocks included.
class FinishedParamsModel {
 public:
  explicit FinishedParamsModel(const nlohmann::json* loot = nullptr);

  const std::optional<Resources>& targetLoot() const { return targetLoot_; }
  void setTargetLoot(std::optional<Resources> v) { targetLoot_ = v; }
  const std::optional<Resources>& targetBonus() const { return targetBonus_; }
  void setTargetBonus(std::optional<Resources> v) { targetBonus_ = v; }
  const std::optional<Resources>& collectedLoot() const { return collectedLoot_; }
  void setCollectedLoot(std::optional<Resources> v) { collectedLoot_ = v; }
  const std::optional<Resources>& adBonus() const { return adBonus_; }
  void setAdBonus(std::optional<Resources> v) { adBonus_ = v; }
  double bestTime() const { return bestTime_; }  // seconds
  void setBestTime(double v) { bestTime_ = v; }
  double timeDiff() const { return timeDiff_; }  // seconds behind the best; 0 = new best
  void setTimeDiff(double v) { timeDiff_ = v; }
  const std::optional<std::string>& itemWon() const { return itemWon_; }
  void setItemWon(std::optional<std::string> v) { itemWon_ = std::move(v); }
  int32_t rating() const { return rating_; }  // stars

 private:
  std::optional<Resources> targetLoot_, targetBonus_, collectedLoot_, adBonus_;
  double bestTime_ = std::numeric_limits<double>::quiet_NaN();
  double timeDiff_ = std::numeric_limits<double>::quiet_NaN();
  std::optional<std::string> itemWon_;
  int32_t rating_ = 0;
};
