/*
 * Opens the upgrade screen for the track of the ticket passed in, and sends the back button to the
 * garage that fits: with the ticket, or the raceless one.
 */
#include "statemachines/game/UpgradeCarState.h"

#include "model/TicketModel.h"
#include "statemachines/game/GameTransitions.h"
#include "ui/stateui/StateHud.h"
#include "ui/stateui/UpgradeCarUI.h"

void UpgradeCarState::enter(const std::any& data) {
  GameStateBase::enter(data);
  // The pointer form of any_cast gives null for an empty or differently typed payload instead of
  // throwing, so entering without a ticket is valid.
  const auto* ticket = std::any_cast<std::shared_ptr<TicketModel>>(&data);
  _ticket = ticket ? *ticket : nullptr;
  UpgradeCarUI::create(_ticket ? _ticket->track() : nullptr);
  if (_ticket) {
    backButtonTo(GameTransitions::ON_GARAGE, _ticket);
  } else {
    backButtonTo(GameTransitions::ON_RACELESS_GARAGE);
  }
}

void UpgradeCarState::exit() {
  GameStateBase::exit();
  _ticket.reset();
  UpgradeCarUI::close();
  StateHud::resetBackButton();
}
