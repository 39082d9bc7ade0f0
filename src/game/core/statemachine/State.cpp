/*
 * Turns requests from the shared dispatcher into transition events on the entered state; enter
 * subscribes, and exit or destruction unsubscribes.
 */
#include "core/statemachine/State.h"

#include "core/statemachine/StateEvent.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "core/statemachine/SwitchStateRequestData.h"

State::~State() { stopListeningToRequests(); }

void State::enter(const std::any&) {
  // A second enter without an exit would otherwise lose the first listener's id and raise each
  // request twice.
  stopListeningToRequests();
  _requestListener = StateMachineDispatcher::Instance().addEventListener(
      StateMachineDispatcher::SWITCH_STATE_REQUEST, [this](platform::Event& e) {
        // Data of another type gives a null pointer here and is ignored.
        if (const auto* request = std::any_cast<SwitchStateRequestData>(&e.data)) {
          dispatchTransitionEvent(request->transition(), request->data());
        }
      });
}

void State::exit() {
  stopListeningToRequests();
  _parent = nullptr;
}

void State::dispatchTransitionEvent(const std::string& eventName, std::any data) {
  StateEvent event(eventName, std::move(data));
  dispatchEvent(event);
}

void State::stopListeningToRequests() {
  if (_requestListener) StateMachineDispatcher::Instance().removeEventListener(_requestListener);
  _requestListener = 0;
}
