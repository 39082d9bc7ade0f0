/*
 * Shows the mechanic upgrade screen between enter and exit, with the back button leading to
 * ON_MAIN; the entry data goes to the base class alone.
 */
#include "statemachines/game/UpgradeMechanicState.h"

#include "statemachines/game/GameTransitions.h"
#include "ui/mechanicupgrade/MechanicUpgradeUI.h"

void UpgradeMechanicState::enter(const std::any& data) {
  GameStateBase::enter(data);
  backButtonTo(GameTransitions::ON_MAIN);
  MechanicUpgradeUI::create();
}

void UpgradeMechanicState::exit() {
  GameStateBase::exit();
  MechanicUpgradeUI::close();
}
