/*
 * Finds the next tutorial race the player has not done and passes it to the race state. enter()
 * asks the server for the tutorials, and the reply handler builds the list, lets nextTutorial()
 * choose and packs the choice into a ticket. A tutorial that lacks a track or a car after that
 * leads to the main menu, as does an empty choice.
 */
#include "statemachines/game/TutorialRaceState.h"

#include <algorithm>

#include "context/ApplicationContext.h"
#include "context/GameContext.h"
#include "core/logging/Logger.h"
#include "model/PlayerModel.h"
#include "model/RaceTutorial.h"
#include "model/RacingStateData.h"
#include "model/TicketModel.h"
#include "platform/time/Timer.h"
#include "serverapi/ServerAPI.h"
#include "statemachines/game/GameTransitions.h"
#include "ui/stateui/StateHud.h"

// Gives the open tutorial with the lowest order, or null when none is left. With orders 3, 1 and
// 2, and the one of order 1 done, it returns order 2. The list is taken by value because it is
// sorted here.
std::shared_ptr<RaceTutorial> TutorialRaceState::nextTutorial(std::vector<std::shared_ptr<RaceTutorial>> tutorials) {
  // Stable, so tutorials of equal order stay in the sequence the server sent.
  std::stable_sort(tutorials.begin(), tutorials.end(),
                   [](const auto& a, const auto& b) { return a->order() < b->order(); });
  ApplicationContext* app = ApplicationContext::Instance();
  const auto& player = app ? app->playerModel() : nullptr;
  // A tutorial without an id cannot be looked up as done and so counts as open; without a player
  // all of them do.
  for (const auto& t : tutorials)
    if (t && !(player && t->id() && player->hasTutorialId(*t->id()))) return t;
  return nullptr;
}

void TutorialRaceState::enter(const std::any& data) {
  GameStateBase::enter(data);
  StateHud::toggleBackButton(false);
  _visit = std::make_shared<bool>(true);
  ServerAPI* api = ServerAPI::Instance();
  if (!api) {
    Logger::LogError("TutorialRaceState: no server client; back to the main menu");
    // Delayed by 0 rather than requested directly, so the request does not come from inside
    // enter() while this state is still being entered.
    platform::delayedCall(0, [] { request(GameTransitions::ON_MAIN); });
    return;
  }
  std::weak_ptr<bool> visit = _visit;
  api->getTutorialRace([visit](const nlohmann::json& reply) {
    if (visit.expired()) return;
    std::vector<std::shared_ptr<RaceTutorial>> tutorials;
    // A reply without such an array leaves the list empty and so ends at the main menu; entries
    // that are not objects are skipped.
    if (const auto it = reply.find("tutorials"); it != reply.end() && it->is_array())
      for (const auto& e : *it)
        if (e.is_object()) tutorials.push_back(std::make_shared<RaceTutorial>(e));
    auto tutorial = nextTutorial(std::move(tutorials));
    ApplicationContext* app = ApplicationContext::Instance();
    GameContext* ctx = GameContext::Instance();
    // A tutorial may come without a car of its own; the first car the player owns then takes its
    // place, if its definition is loaded.
    if (tutorial && !tutorial->carDef() && app && ctx && app->playerModel() &&
        !app->playerModel()->carDBIds().empty()) {
      auto car = ctx->carDefinitions().find(app->playerModel()->carDBIds().front());
      if (car != ctx->carDefinitions().end()) tutorial->setCarDef(car->second);
    }
    if (!tutorial || !tutorial->track() || !tutorial->carDef()) {
      // Nothing left to race: the player goes back to the main menu.
      Logger::LogError("could not start any tutorial");
      request(GameTransitions::ON_MAIN);
      return;
    }
    auto ticket = std::make_shared<TicketModel>();
    ticket->setTrack(tutorial->track());
    ticket->setOutcome(tutorial->outcome());
    ticket->setCarDef(tutorial->carDef());
    // The ticket carries the tutorial along, so the race can tell which one is being driven.
    ticket->setTutorial(tutorial);
    auto handOver = std::make_shared<RacingStateData>();
    handOver->ticket = ticket;
    request(GameTransitions::ON_RACE, handOver);
  });
}

void TutorialRaceState::exit() {
  GameStateBase::exit();
  // Makes a reply still on its way find an expired token.
  _visit.reset();
}
