#pragma once
#include <any>
#include <string>

#include "platform/events/Event.h"

// The transition event a state raises on itself; its machine listens to it
// while the state is current. Never bubbles. The event's data holds a
// StateEvent::Transition with the transition name and its data value.
struct StateEvent : platform::Event {
  static constexpr const char* SWITCH_STATE = "KS_SM_SS";

  struct Transition {
    std::string eventName;
    std::any data;
  };

  explicit StateEvent(std::string eventName, std::any eventData = {}) {
    type = SWITCH_STATE;
    data = Transition{std::move(eventName), std::move(eventData)};
  }
  // The transition carried by an event of this type, or nullptr.
  static const Transition* transitionOf(const platform::Event& e) { return std::any_cast<Transition>(&e.data); }
};
