/*
 * Opens the settings menu with a back button to the main menu; exit() closes the menu and resets
 * the button.
 */
#include "statemachines/game/SettingsState.h"

#include "statemachines/game/GameTransitions.h"
#include "ui/stateui/SettingsMenuUI.h"
#include "ui/stateui/StateHud.h"

void SettingsState::enter(const std::any& data) {
  GameStateBase::enter(data);
  SettingsMenuUI::create();
  backButtonTo(GameTransitions::ON_MAIN);
}

void SettingsState::exit() {
  GameStateBase::exit();
  SettingsMenuUI::close();
  StateHud::resetBackButton();
}
