#include "core/statemachine/StateMachine.h"

#include <stdexcept>
#include <typeinfo>

#include "core/logging/Logger.h"
#include "core/statemachine/State.h"
#include "core/statemachine/StateEvent.h"

StateMachine::~StateMachine() {
  // Drop the listener on the current state without running its exit: the
  // owner shuts the machine down before it goes; this is only a safety net.
  if (_current) _current->removeEventListeners(StateEvent::SWITCH_STATE);
}

void StateMachine::addTransition(State* from, const std::string& eventName, State* to) {
  _transitions[eventName][from] = to;
}

void StateMachine::startStateMachine(State* initialState) {
  if (_running) throw std::logic_error("StateMachine is already running");
  _running = true;
  changeState(initialState, nullptr);
}

void StateMachine::shutDown() {
  changeState(nullptr, nullptr);
  _running = false;
  _transitions.clear();
}

void StateMachine::changeState(State* next, const std::any* causeData) {
  if (State* current = _current) {
    if (!_noLogs) Logger::Log(std::string("StateMachine::changeState from ") + typeid(*current).name());
    // Stop listening first, so the state's exit cannot move the machine.
    current->removeEventListeners(StateEvent::SWITCH_STATE);
    _current = nullptr;
    current->exit();
  }
  if (!_noLogs) Logger::Log(std::string("StateMachine::changeState to ") + (next ? typeid(*next).name() : "none"));
  if (!next) return;
  _current = next;
  next->addEventListener(StateEvent::SWITCH_STATE, [this, next](platform::Event& e) {
    if (const StateEvent::Transition* t = StateEvent::transitionOf(e)) onStateEvent(next, *t);
  });
  next->setParentStateMachine(this);
  next->enter(causeData ? *causeData : std::any{});
}

void StateMachine::onStateEvent(State* source, const StateEvent::Transition& transition) {
  if (source != _current) return;
  auto byName = _transitions.find(transition.eventName);
  if (byName == _transitions.end()) return;
  auto target = byName->second.find(source);
  if (target == byName->second.end()) return;
  // A copy: the state that raised it may be left and re-entered.
  const std::any data = transition.data;
  changeState(target->second, &data);
}
