/*
 * Shows the garage outside a race: with no ticket to pass on, the upgrade request carries no data
 * and the back button leads to the main menu.
 */
#include "statemachines/game/GarageWithoutRaceState.h"

#include "helper/PlayerNotificationsHelper.h"
#include "statemachines/game/GameTransitions.h"
#include "ui/stateui/GarageUI.h"

void GarageWithoutRaceState::enter(const std::any& data) {
  GameStateBase::enter(data);
  backButtonTo(GameTransitions::ON_MAIN);
  raise("tutorial.garage");
  // Null stands where GarageState passes its start callback.
  GarageUI::create(
      nullptr, [] { request(GameTransitions::ON_UPGRADE); }, nullptr, false);
  if (!PlayerNotificationsHelper::getCarIdsThatCanBeBought().empty()) raise("tutorial.garage.carbuyable");
}

void GarageWithoutRaceState::exit() {
  GameStateBase::exit();
  GarageUI::close();
}
