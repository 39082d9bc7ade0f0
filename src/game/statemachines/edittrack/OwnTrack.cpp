/*
 * Resolves the player's track id in the game context's track map on each call, so callers get the
 * currently stored model, or null when a context, the player, the id or the entry is missing.
 */
#include "statemachines/edittrack/OwnTrack.h"

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "model/PlayerModel.h"
#include "model/TrackModel.h"

std::shared_ptr<TrackModel> ownTrackModel() {
  ApplicationContext* app = ApplicationContext::Instance();
  GameContext* ctx = GameContext::Instance();
  const auto player = app ? app->playerModel() : nullptr;
  if (!player || !ctx || !player->trackId()) return nullptr;
  auto it = ctx->trackModels().find(*player->trackId());
  return it == ctx->trackModels().end() ? nullptr : it->second;
}
