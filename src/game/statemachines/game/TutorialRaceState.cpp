#include "statemachines/game/TutorialRaceState.h"

#include "ui/stateui/StateHud.h"

// Builds its race with later work; until then the HUD shows no back button.
void TutorialRaceState::enter(const std::any& data) {
  GameStateBase::enter(data);
  StateHud::toggleBackButton(false);
}

void TutorialRaceState::exit() { GameStateBase::exit(); }
