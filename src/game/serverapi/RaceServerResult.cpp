/*
 * Turns a finish reply into models, with "player" as the one required part. fromReply builds the
 * result and dispose lets go of its references.
 */
#include "serverapi/RaceServerResult.h"

#include <nlohmann/json.hpp>

#include "model/FinishedParamsModel.h"
#include "model/ModelJson.h"
#include "model/PlayerModel.h"
#include "model/TrackModel.h"
#include "model/car/CarDefinition.h"

std::shared_ptr<RaceServerResult> RaceServerResult::fromReply(const nlohmann::json& reply) {
  const nlohmann::json* player = ModelJson::find(reply, "player");
  if (!player || !player->is_object()) return nullptr;
  auto r = std::make_shared<RaceServerResult>();
  // Made even when "loot" is missing, since the pointer from find goes in unchecked;
  // "updatedTrack" and "car" instead leave their fields null unless they are objects.
  r->raceEarnings = std::make_shared<FinishedParamsModel>(ModelJson::find(reply, "loot"));
  if (const nlohmann::json* t = ModelJson::find(reply, "updatedTrack"); t && t->is_object()) {
    r->updatedTrack = std::make_shared<TrackModel>(t);
  }
  r->newPlayerModel = std::make_shared<PlayerModel>(player);
  if (const nlohmann::json* c = ModelJson::find(reply, "car"); c && c->is_object()) {
    r->carDefinition = std::make_shared<CarDefinition>();
    r->carDefinition->initFromObject(c);
  }
  std::optional<std::string> ghost = ModelJson::readText(reply, "ghostid");
  if (ghost && !ghost->empty()) r->ghostId = ghost;
  return r;
}

// Drops this object's shares alone: a model already handed on lives as long as its other holders.
void RaceServerResult::dispose() {
  raceEarnings.reset();
  updatedTrack.reset();
  newPlayerModel.reset();
  carDefinition.reset();
  ghostId.reset();
}
