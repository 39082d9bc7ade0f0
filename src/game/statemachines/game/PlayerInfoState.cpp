#include "statemachines/game/PlayerInfoState.h"

#include "statemachines/game/GameStateMachine.h"
#include "ui/stateui/StateHud.h"

void PlayerInfoState::enter(const std::any& data) {
  GameStateBase::enter(data);
  backButtonTo(GameStateMachine::ON_MAIN);
}

void PlayerInfoState::exit() {
  GameStateBase::exit();
  StateHud::resetBackButton();
}
