#include "statemachines/game/GarageWithoutRaceState.h"

#include "statemachines/game/GameStateMachine.h"

void GarageWithoutRaceState::enter(const std::any& data) {
  GameStateBase::enter(data);
  backButtonTo(GameStateMachine::ON_MAIN);
  raise("tutorial.garage");
}

void GarageWithoutRaceState::exit() { GameStateBase::exit(); }
