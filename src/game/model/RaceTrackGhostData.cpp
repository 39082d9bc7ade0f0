/*
 * Builds ghost-car records from JSON or from a finished run's times, and tells whether one can be
 * replayed.
 */
#include "model/RaceTrackGhostData.h"

#include "model/ModelJson.h"

using MJ = ModelJson;

RaceTrackGhostData::RaceTrackGhostData(const nlohmann::json& data)
    : ghost_(std::make_shared<GhostCarStepList>(MJ::find(data, "ghost"))),
      myTime_(MJ::readReal(data, "mytime")),
      playerId_(MJ::readText(data, "playerid")),
      playerName_(MJ::readText(data, "playername")),
      createdTS_(MJ::readRealOr(data, "createdTS", 0)) {}

RaceTrackGhostData::RaceTrackGhostData(double myTime, double createdTS)
    : ghost_(std::make_shared<GhostCarStepList>()), myTime_(myTime), createdTS_(createdTS) {}

bool RaceTrackGhostData::isPlayable() const {
  // The order matters: each pointer is tested before the next call goes through it.
  return ghost_ && ghost_->head() != nullptr && ghost_->carDefinition() && ghost_->carDefinition()->isValid();
}
