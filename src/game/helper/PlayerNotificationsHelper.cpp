/*
 * Filters the cars on sale by ownership and level; the price plays no part. The list is empty
 * while a context or the player is not there yet.
 */
#include "helper/PlayerNotificationsHelper.h"

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "model/PlayerModel.h"
#include "model/car/CarDefinition.h"

std::vector<NotificationCarInfo> PlayerNotificationsHelper::getCarIdsThatCanBeBought() {
  std::vector<NotificationCarInfo> out;
  ApplicationContext* app = ApplicationContext::Instance();
  GameContext* ctx = GameContext::Instance();
  if (!app || !ctx || !app->playerModel()) return out;
  const PlayerModel& player = *app->playerModel();
  for (const auto& [id, car] : ctx->availableCarDefinitions()) {
    if (!car) continue;
    // The catalogue key stands in when the definition carries no id, so the ownership test has an
    // id to look up.
    const std::string carId = car->carId().value_or(id);
    if (player.hasCar(carId)) continue;
    if (car->minLevel() > player.level()) continue;
    out.push_back({carId, std::nullopt});
  }
  return out;
}
