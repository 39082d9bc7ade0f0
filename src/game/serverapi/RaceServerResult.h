#pragma once
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

class CarDefinition;
class FinishedParamsModel;
class PlayerModel;
class TrackModel;

// What the server answered to a race's finish, parsed once: the finish
// hands these models on to the game and the results as they are.
class RaceServerResult {
 public:
  // A reply without "player" makes no result: build through fromReply.
  static std::shared_ptr<RaceServerResult> fromReply(const nlohmann::json& reply);

  std::shared_ptr<FinishedParamsModel> raceEarnings;
  std::shared_ptr<TrackModel> updatedTrack;  // when the reply carries "updatedTrack"
  std::shared_ptr<PlayerModel> newPlayerModel;
  std::shared_ptr<CarDefinition> carDefinition;  // when the reply carries "car"
  std::optional<std::string> ghostId;            // when present and not empty

  void dispose();
};
