/*
 * Fills a services record whose bus is one function-local static, so repeated calls to make()
 * share the same bus.
 */
#include "statemachines/race/RaceGameServices.h"

#include "controller/GlobalRaceBus.h"
#include "core/statemachine/StateMachineDispatcher.h"

RaceServices RaceGameServices::make() {
  static GlobalRaceBus bus;
  RaceServices s;
  s.bus = &bus;
  s.requestSwitch = [](const std::string& transition, std::any data) {
    StateMachineDispatcher::Instance().sendSwitchStateRequest(transition, std::move(data));
  };
  return s;
}
