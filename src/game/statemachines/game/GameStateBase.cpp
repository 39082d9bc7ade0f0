/*
 * Logs a state's name on entry and gives states short static calls to request a switch or raise an
 * event on the global bus.
 */
#include "statemachines/game/GameStateBase.h"

#include "core/GlobalEventDispatcher.h"
#include "core/logging/Logger.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "ui/stateui/StateHud.h"

void GameStateBase::enter(const std::any& data) {
  State::enter(data);
  Logger::Log(std::string("GameStateMachine: ") + _name);
}

void GameStateBase::backButtonTo(const std::string& event, std::any data) {
  // Captures copies, since the press comes after the arguments of this call are gone.
  StateHud::initBackButton([event, data] { request(event, data); });
}

void GameStateBase::request(const std::string& event, std::any data) {
  StateMachineDispatcher::Instance().sendSwitchStateRequest(event, std::move(data));
}

void GameStateBase::raise(const std::string& busEvent) {
  GlobalEventDispatcher::Instance().dispatchEventWith(busEvent);
}
