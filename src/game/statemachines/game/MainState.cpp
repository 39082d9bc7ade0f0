#include "statemachines/game/MainState.h"

#include "ui/stateui/StateHud.h"

// The main menu and its side panel come with their own screens; until then
// the state shows the HUD alone, without a back button.
void MainState::enter(const std::any& data) {
  GameStateBase::enter(data);
  StateHud::toggleBackButton(false);
}

void MainState::exit() { GameStateBase::exit(); }
