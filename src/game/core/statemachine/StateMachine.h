#pragma once
#include <any>
#include <map>
#include <memory>
#include <string>

#include "core/statemachine/StateEvent.h"

class State;

// A machine of states moved by named events. The table maps an event name
// and a source state to a target state; the current state's events are
// looked up in it, unknown names are ignored, and a transition to the
// current state leaves and re-enters it.
//
// A subclass overrides configureStateMachine to make its states, add its
// transitions and, as its last step, call startStateMachine. Make machines
// with StateMachine::make<M>(...), which constructs M and then configures it,
// so the machine is running in its first state when make returns.
// (A constructor cannot call the subclass's override itself.)
class StateMachine {
 public:
  template <typename M, typename... Args>
  static std::unique_ptr<M> make(Args&&... args) {
    auto machine = std::make_unique<M>(std::forward<Args>(args)...);
    static_cast<StateMachine*>(machine.get())->configureStateMachine();
    return machine;
  }

  virtual ~StateMachine();
  StateMachine(const StateMachine&) = delete;
  StateMachine& operator=(const StateMachine&) = delete;

  // Leaves the current state (its exit runs), stops the machine and clears
  // the table. A shut-down machine is not started again.
  virtual void shutDown();

  bool running() const { return _running; }
  State* currentState() const { return _current; }

 protected:
  StateMachine() = default;
  virtual void configureStateMachine() = 0;
  // A second entry for the same name and source replaces the first.
  void addTransition(State* from, const std::string& eventName, State* to);
  // Throws std::logic_error "StateMachine is already running" when running.
  void startStateMachine(State* initialState);

  bool _noLogs = true;  // while false every change writes two trace lines

 private:
  void changeState(State* next, const std::any* causeData);
  void onStateEvent(State* source, const StateEvent::Transition& transition);

  std::map<std::string, std::map<State*, State*>> _transitions;
  bool _running = false;
  State* _current = nullptr;
};
