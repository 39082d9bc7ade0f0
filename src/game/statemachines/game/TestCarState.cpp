/*
 * Prepares a race in a car the player wants to try, named by the id in the data. enter() makes a
 * local ticket, gives it the player's own track and asks the server for the car. The reply
 * completes the ticket and requests the race with it.
 */
#include "statemachines/game/TestCarState.h"

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "core/logging/Logger.h"
#include "model/PlayerModel.h"
#include "model/RacingStateData.h"
#include "model/TicketModel.h"
#include "model/TrackModel.h"
#include "serverapi/ServerAPI.h"
#include "statemachines/game/GameTransitions.h"
#include "ui/stateui/LoadingWithHintsUI.h"
#include "ui/stateui/StateHud.h"

void TestCarState::enter(const std::any& data) {
  GameStateBase::enter(data);
  _visit = std::make_shared<bool>(true);
  const auto* carId = std::any_cast<std::string>(&data);
  ApplicationContext* app = ApplicationContext::Instance();
  GameContext* ctx = GameContext::Instance();
  ServerAPI* api = ServerAPI::Instance();
  if (!carId || !app || !ctx || !api || !app->playerModel()) {
    Logger::LogError("TestCarState: no car to try or no game data");
    return;
  }
  _ticket = std::make_shared<TicketModel>();
  if (const auto& trackId = app->playerModel()->trackId()) {
    auto it = ctx->trackModels().find(*trackId);
    if (it != ctx->trackModels().end()) _ticket->setTrack(it->second);
  }
  _ticket->setOutcome(Resources(0, 0, 0));  // a test race earns nothing
  LoadingWithHintsUI::create(true);
  std::weak_ptr<bool> visit = _visit;
  // Shared with the callback, which thus needs no pointer to this state and no member that exit()
  // resets.
  auto ticket = _ticket;
  api->setTestCar(*carId, [visit, ticket](const nlohmann::json& reply) {
    // Expired once the state has been left; the race must not start then.
    if (visit.expired()) return;
    // Filled in before the request, because the race data only points to the ticket.
    ticket->setCarInfo(reply);
    auto handOver = std::make_shared<RacingStateData>();
    handOver->ticket = ticket;
    request(GameTransitions::ON_RACE, handOver);
  });
}

void TestCarState::exit() {
  GameStateBase::exit();
  _ticket.reset();
  _visit.reset();
}
