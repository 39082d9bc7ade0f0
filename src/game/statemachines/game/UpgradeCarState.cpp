#include "statemachines/game/UpgradeCarState.h"

#include "model/TicketModel.h"
#include "statemachines/game/GameStateMachine.h"
#include "ui/stateui/StateHud.h"
#include "ui/stateui/UpgradeCarUI.h"

void UpgradeCarState::enter(const std::any& data) {
  GameStateBase::enter(data);
  const auto* ticket = std::any_cast<std::shared_ptr<TicketModel>>(&data);
  _ticket = ticket ? *ticket : nullptr;
  UpgradeCarUI::create(_ticket ? _ticket->track() : nullptr);
  if (_ticket) {
    backButtonTo(GameStateMachine::ON_GARAGE, _ticket);
  } else {
    backButtonTo(GameStateMachine::ON_RACELESS_GARAGE);
  }
}

void UpgradeCarState::exit() {
  GameStateBase::exit();
  _ticket.reset();
  UpgradeCarUI::close();
  StateHud::resetBackButton();
}
