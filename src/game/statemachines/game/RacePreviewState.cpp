/*
 * Shows the preview of the ticket passed to enter() and keeps that ticket until exit(). The ticket
 * is required: whoever requests this state must send a non-null shared_ptr<TicketModel>, as that
 * exact type.
 */
#include "statemachines/game/RacePreviewState.h"

#include "core/logging/Logger.h"
#include "model/TicketModel.h"
#include "statemachines/game/GameTransitions.h"
#include "ui/stateui/RacePreviewUI.h"
#include "ui/stateui/StateHud.h"

void RacePreviewState::enter(const std::any& data) {
  GameStateBase::enter(data);
  const auto* ticket = std::any_cast<std::shared_ptr<TicketModel>>(&data);
  if (ticket == nullptr || !*ticket) Logger::LogCrash("Ticket was null ", data.has_value() ? "(not a ticket)" : "null");
  _ticket = *ticket;
  backButtonTo(GameTransitions::ON_MAIN);
  RacePreviewUI::create(_ticket);
  raise("tutorial.preview");
}

void RacePreviewState::exit() {
  GameStateBase::exit();
  _ticket.reset();
  StateHud::resetBackButton();
  RacePreviewUI::close();
}
