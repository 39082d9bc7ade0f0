#pragma once
#include "core/IUpdateable.h"
#include "core/statemachine/State.h"

class IRaceMachine;
struct RaceEnvironment;
struct SharedIngameData;

// Base of the race states: takes the shared record from its machine on
// enter and drops it on exit; registers on the update cycle on request.
class RaceStateBase : public State, public IUpdateable {
 public:
  explicit RaceStateBase(IRaceMachine& machine) : _machine(&machine) {}
  void enter(const std::any& data) override;
  void exit() override;
  void update(double) override {}
  virtual const char* stateName() const = 0;

 protected:
  void registerForUpdates();
  void unregisterForUpdates();
  RaceEnvironment& env() const;
  void request(const std::string& transition, std::any data = {}) const;
  bool current() const { return _data != nullptr; }

  IRaceMachine* _machine;
  SharedIngameData* _data = nullptr;

 private:
  bool _registered = false;
};
