#include "statemachines/game/GarageState.h"

#include "model/TicketModel.h"
#include "statemachines/game/GameStateMachine.h"
#include "ui/stateui/StateHud.h"

// The garage screen with its start button comes with its own work; the back
// button already returns to the ticket's preview.
void GarageState::enter(const std::any& data) {
  GameStateBase::enter(data);
  const auto* ticket = std::any_cast<std::shared_ptr<TicketModel>>(&data);
  _ticket = ticket ? *ticket : nullptr;
  if (_ticket) {
    backButtonTo(GameStateMachine::ON_PREVIEWTRACK, _ticket);
  } else {
    StateHud::resetBackButton();
  }
}

void GarageState::exit() {
  GameStateBase::exit();
  _ticket.reset();
  StateHud::resetBackButton();
}
