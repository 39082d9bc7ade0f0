/*
 * Keeps one entry of the player's past opponents, read-only after construction.
 */
#pragma once
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// One player raced against, and when (server seconds).
class PlayerRaced {
 public:
  explicit PlayerRaced(const nlohmann::json& data);

  const std::optional<std::string>& playerId() const { return playerId_; }
  // Not-a-number when the entry has no time; ordered comparisons are then false.
  double racedTS() const { return racedTS_; }

 private:
  std::optional<std::string> playerId_;
  double racedTS_ = std::numeric_limits<double>::quiet_NaN();
};
