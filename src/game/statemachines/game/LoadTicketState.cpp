/*
 * Loads the ticket that the preview is to show. The id comes from the player model, and the
 * loader's callback requests the preview with the ticket, or the main menu when there is none. No
 * screen is built here; the state only waits for that callback.
 */
#include "statemachines/game/LoadTicketState.h"

#include "context/ApplicationContext.h"
#include "model/PlayerModel.h"
#include "model/TicketModel.h"
#include "serverapi/ServerAPI.h"
#include "serverapi/TicketLoader.h"
#include "statemachines/game/GameTransitions.h"

void LoadTicketState::enter(const std::any& data) {
  GameStateBase::enter(data);
  _visit = std::make_shared<bool>(true);
  const auto& player = ApplicationContext::Instance()->playerModel();
  std::weak_ptr<bool> visit = _visit;
  // Without a player model the loader gets nullopt in place of an id.
  ServerAPI::Instance()->ticketLoader().loadTicket(player ? player->randomTicketId() : std::nullopt, false,
                                                   [visit](std::shared_ptr<TicketModel> ticket) {
                                                     // Once the state has been left, a switch requested
                                                     // by a late reply would pull the player off another
                                                     // screen.
                                                     if (visit.expired()) return;
                                                     if (ticket) {
                                                       request(GameTransitions::ON_PREVIEWTRACK, ticket);
                                                     } else {
                                                       request(GameTransitions::ON_MAIN);
                                                     }
                                                   });
}

void LoadTicketState::exit() {
  GameStateBase::exit();
  _visit.reset();
}
