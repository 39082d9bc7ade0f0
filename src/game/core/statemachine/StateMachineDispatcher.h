#pragma once
#include <any>
#include <string>

#include "platform/events/EventDispatcher.h"

// The one way for code outside a machine to ask for a state switch. Every
// entered state listens to "uissr" and raises the request's transition on
// itself, so every running machine whose current state knows the name
// moves. Delivery is synchronous, in the order the states were entered
// (outer machines before the machines nested in them); a state entered
// while a request is delivered does not hear that request, so each machine
// moves at most one step per request.
class StateMachineDispatcher : public platform::EventDispatcher {
 public:
  static constexpr const char* SWITCH_STATE_REQUEST = "uissr";

  static StateMachineDispatcher& Instance();
  void sendSwitchStateRequest(const std::string& transition, std::any data = {});

 private:
  StateMachineDispatcher() = default;
};
