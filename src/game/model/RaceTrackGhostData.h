#pragma once
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ghostcar/GhostCarStepList.h"

// One ghost car of a track: the recorded run and who drove it when.
class RaceTrackGhostData {
 public:
  explicit RaceTrackGhostData(const nlohmann::json& data);
  // The race's own finished run: only a time and a creation time.
  RaceTrackGhostData(double myTime, double createdTS);

  const std::shared_ptr<GhostCarStepList>& ghost() const { return ghost_; }
  double myTime() const { return myTime_; }  // seconds
  const std::optional<std::string>& playerId() const { return playerId_; }
  const std::optional<std::string>& playerName() const { return playerName_; }
  double createdTS() const { return createdTS_; }  // server seconds

  // The recording can be played: it has steps and a valid car.
  bool isPlayable() const;

 private:
  std::shared_ptr<GhostCarStepList> ghost_;
  double myTime_ = std::numeric_limits<double>::quiet_NaN();
  std::optional<std::string> playerId_, playerName_;
  double createdTS_ = 0;
};
