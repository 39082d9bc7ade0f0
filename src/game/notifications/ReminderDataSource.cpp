/*
 * Takes a snapshot of the reminder inputs from the two contexts on every call and keeps no state
 * of its own. With no player or game context the result is a default ReminderData; otherwise each
 * track value that is absent or not finite stays at its default.
 */
#include "notifications/ReminderDataSource.h"

#include <cmath>

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "model/GameRules.h"
#include "model/PlayerModel.h"
#include "model/TrackModel.h"
#include "model/car/CarDefinition.h"
#include "notifications/LocalNotificationContext.h"

LocalNotificationContext::ReminderData ReminderDataSource::read() {
  LocalNotificationContext::ReminderData data;
  ApplicationContext* app = ApplicationContext::Instance();
  GameContext* ctx = GameContext::Instance();
  const auto player = app ? app->playerModel() : nullptr;
  if (!player || !ctx) return data;
  data.level = player->level();
  if (const auto& rules = ctx->gameRules(); rules && std::isfinite(rules->trackbankfullinhours()))
    data.trackBankFullHours = rules->trackbankfullinhours();
  if (player->trackId()) {
    // The player may name a track that is not loaded; the collection time then stays unset.
    auto it = ctx->trackModels().find(*player->trackId());
    if (it != ctx->trackModels().end() && it->second && std::isfinite(it->second->lasttimeCollectedSec()))
      data.trackLastCollectedSec = it->second->lasttimeCollectedSec();
  }
  // Cars that are not loaded are skipped, so the list can be shorter than carDBIds and its
  // positions do not match those ids.
  for (const std::string& dbId : player->carDBIds()) {
    auto car = ctx->getCarDefinition(dbId);
    if (car) data.carMaintenanceUntilSec.push_back(car->inMaintenanceUntil());
  }
  return data;
}
