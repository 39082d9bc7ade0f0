/*
 * Starts the game service and raises the transition once its init calls back, provided the state
 * still has a parent machine; the callback takes no result, so none is looked at.
 */
#include "statemachines/application/StartGameServicesState.h"

#include "core/logging/Logger.h"
#include "gameservice/GameServiceContext.h"
#include "statemachines/application/ApplicationTransitions.h"

void StartGameServicesState::enter(const std::any& data) {
  State::enter(data);
  Logger::Log("ApplicationStateMachine: StartGameServicesState");
  GameServiceContext::Instance()->gameService().init([this] {
    if (parentStateMachine() == nullptr) return;
    dispatchTransitionEvent(ApplicationTransitions::ON_GAMESERVICE_INIT_DONE);
  });
}

void StartGameServicesState::exit() { State::exit(); }
