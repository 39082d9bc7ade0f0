#include "statemachines/game/UpgradeMechanicState.h"

#include "statemachines/game/GameStateMachine.h"

void UpgradeMechanicState::enter(const std::any& data) {
  GameStateBase::enter(data);
  backButtonTo(GameStateMachine::ON_MAIN);
}

void UpgradeMechanicState::exit() { GameStateBase::exit(); }
