#pragma once
#include <any>
#include <string>

#include "platform/events/EventDispatcher.h"

class StateMachine;

// A state of a StateMachine. While entered it listens to switch requests
// ("uissr") and passes each on as its own transition event. Subclasses
// override enter and exit and call the base first (enter) and at the end
// (exit). A state may raise its transition inside its own enter: the change
// happens at once.
class State : public platform::EventDispatcher {
 public:
  ~State() override;

  virtual void enter(const std::any& data);
  virtual void exit();

  StateMachine* parentStateMachine() const { return _parent; }
  void setParentStateMachine(StateMachine* machine) { _parent = machine; }

 protected:
  void dispatchTransitionEvent(const std::string& eventName, std::any data = {});

 private:
  void stopListeningToRequests();
  StateMachine* _parent = nullptr;
  platform::ListenerId _requestListener = 0;
};
