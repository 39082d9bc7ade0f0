/*
 * Broadcasts switch requests through one shared dispatcher, wrapping the name and data in a single
 * payload.
 */
#include "core/statemachine/StateMachineDispatcher.h"

#include "core/statemachine/SwitchStateRequestData.h"

StateMachineDispatcher& StateMachineDispatcher::Instance() {
  // Never deleted, so a state destroyed late can still unsubscribe.
  static StateMachineDispatcher* dispatcher = new StateMachineDispatcher();  // lives for the process
  return *dispatcher;
}

void StateMachineDispatcher::sendSwitchStateRequest(const std::string& transition, std::any data) {
  dispatchEventWith(SWITCH_STATE_REQUEST, SwitchStateRequestData(transition, std::move(data)), false);
}
