#include "statemachines/edittrack/OwnTrack.h"

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "model/PlayerModel.h"
#include "model/TrackModel.h"
#include "trackprocessor/TrackBuildEnvironment.h"

std::shared_ptr<TrackModel> ownTrackModel() {
  ApplicationContext* app = ApplicationContext::Instance();
  GameContext* ctx = GameContext::Instance();
  const auto player = app ? app->playerModel() : nullptr;
  if (!player || !ctx || !player->trackId()) return nullptr;
  auto it = ctx->trackModels().find(*player->trackId());
  return it == ctx->trackModels().end() ? nullptr : it->second;
}

void fillTrackBuildEnvironment() {
  GameContext* ctx = GameContext::Instance();
  if (!ctx) return;
  TrackBuildEnvironment::availableItems = ctx->availableItems();
  TrackBuildEnvironment::trackTypes = ctx->trackTypes();
}
