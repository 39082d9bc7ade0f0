#include "statemachines/game/TestCarState.h"

#include "ui/stateui/StateHud.h"

// Builds its race with later work; until then the HUD shows no back button.
void TestCarState::enter(const std::any& data) {
  GameStateBase::enter(data);
  StateHud::toggleBackButton(false);
}

void TestCarState::exit() { GameStateBase::exit(); }
