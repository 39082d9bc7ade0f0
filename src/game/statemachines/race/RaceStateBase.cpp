/*
 * Ties a state to the shared race record and the update cycle. _data is set on enter and cleared
 * on exit, which is what current() tests, so late callbacks and updates can tell that the state
 * was left. A flag keeps repeated calls from registering twice.
 */
#include "statemachines/race/RaceStateBase.h"

#include "context/UpdateCycleHook.h"
#include "statemachines/race/IRaceMachine.h"
#include "statemachines/race/RaceEnvironment.h"

void RaceStateBase::enter(const std::any& data) {
  State::enter(data);
  _data = &_machine->sharedIngameData();
  if (const auto& hook = _machine->environment().stateEntered) hook(stateName());
}

void RaceStateBase::exit() {
  unregisterForUpdates();
  _data = nullptr;
  State::exit();
}

void RaceStateBase::registerForUpdates() {
  if (_registered) return;
  // Without a cycle the flag stays false, so a later call can still register.
  if (auto* cycle = UpdateCycleHook::get()) {
    cycle->registerForUpdateCycle(this);
    _registered = true;
  }
}

void RaceStateBase::unregisterForUpdates() {
  if (!_registered) return;
  if (auto* cycle = UpdateCycleHook::get()) cycle->unregisterForUpdateCycle(this);
  _registered = false;
}

RaceEnvironment& RaceStateBase::env() const { return _machine->environment(); }

void RaceStateBase::request(const std::string& transition, std::any data) const {
  _machine->environment().services.request(transition, std::move(data));
}
