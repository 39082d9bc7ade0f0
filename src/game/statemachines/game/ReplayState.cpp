#include "statemachines/game/ReplayState.h"

#include "statemachines/game/GameStateMachine.h"
#include "ui/stateui/StateHud.h"

void ReplayState::enter(const std::any& data) {
  GameStateBase::enter(data);
  backButtonTo(GameStateMachine::ON_MAIN);
}

void ReplayState::exit() {
  GameStateBase::exit();
  StateHud::resetBackButton();
}
