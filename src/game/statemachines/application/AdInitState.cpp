/*
 * Starts the ads with the player's id and reports the state done as soon as that call returns.
 */
#include "statemachines/application/AdInitState.h"

#include "ads/AdContext.h"
#include "context/ApplicationContext.h"
#include "core/logging/Logger.h"
#include "model/PlayerModel.h"
#include "statemachines/application/ApplicationTransitions.h"

void AdInitState::enter(const std::any& data) {
  State::enter(data);
  Logger::Log("ApplicationStateMachine: AdInitState");
  const auto& player = ApplicationContext::Instance()->playerModel();
  // Without a player or an id, an empty text is passed.
  AdContext::init(player ? player->id().value_or("") : std::string());
  dispatchTransitionEvent(ApplicationTransitions::ON_AD_INIT_DONE);
}

void AdInitState::exit() { State::exit(); }
