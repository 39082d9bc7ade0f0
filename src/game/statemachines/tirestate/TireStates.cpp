/*
 * Follows a car from the ground through a flight to the landing, one state at a time. The states
 * built on TireStateBase register for the update cycle, read the contact count from the shared
 * model and dispatch an event when the machine has to move on. Their enter() sets _shared and
 * exit() clears it, so a null _shared marks a state that is not current. Flight time gathered
 * while airborne stays in the shared model, where the first-touch state reads it to pay the bonus.
 */
#include "statemachines/tirestate/TireStates.h"

#include "context/UpdateCycleHook.h"
#include "controller/view/ICarView.h"
#include "controller/view/IRaceInput.h"
#include "helper/CollectMoneyHelper.h"
#include "statemachines/tirestate/TireStateMachine.h"

void TireStateBase::enter(const std::any& data) {
  State::enter(data);
  _shared = _sharedRef;
  // Without a cycle the state is entered but gets no updates; the flag keeps a repeated enter from
  // registering twice.
  if (auto* cycle = UpdateCycleHook::get(); cycle && !_registered) {
    cycle->registerForUpdateCycle(this);
    _registered = true;
  }
}

void TireStateBase::exit() {
  if (_registered) {
    if (auto* cycle = UpdateCycleHook::get()) cycle->unregisterForUpdateCycle(this);
    _registered = false;
  }
  _shared = nullptr;
  State::exit();
}

void TireStateBase::jetsOnGround() {
  ICarView* view = _shared->carView;
  if (!view) return;
  view->setIsAccellerating(_shared->input && _shared->input->isAccelerating());
  view->setIsBackflipping(false);
  view->setIsFrontFlipping(false);
  view->setIsSpecialAbility(false);
}

void TiresDownState::enter(const std::any& data) {
  TireStateBase::enter(data);
  if (_shared->carView) _shared->carView->toggleAllTiresDown(true);
  _shared->services.raise("ks_disable_cb");
}

void TiresDownState::exit() {
  // The event and the view change need _shared, so they come before the base exit clears it; a
  // second exit finds null and raises nothing.
  if (_shared) {
    _shared->services.raise("ks_enable_cb");
    if (_shared->carView) _shared->carView->toggleAllTiresDown(false);
  }
  TireStateBase::exit();
}

void TiresDownState::update(double) {
  if (!_shared) return;
  jetsOnGround();
  if (_shared->contacts() == 0) dispatchTransitionEvent(TireStateMachine::ALL_TIRES_IN_THE_AIR_DELAY);
}

void AllTiresUpDelayState::enter(const std::any& data) {
  TireStateBase::enter(data);
  _delayTime = GRACE;
}

void AllTiresUpDelayState::update(double timedelta) {
  if (!_shared) return;
  jetsOnGround();
  if (_shared->contacts() > 0) dispatchTransitionEvent(TireStateMachine::ALL_TIRES_ON_GROUND);
  // Runs even after the dispatch above, so it uses only the state's own timer and not _shared,
  // which exit() clears.
  _delayTime -= timedelta;
  // A state already left reaches nobody: the contact wins.
  if (_delayTime <= 0.0) dispatchTransitionEvent(TireStateMachine::ALL_TIRES_IN_THE_AIR);
}

void AllTiresUpState::enter(const std::any& data) {
  TireStateBase::enter(data);
  // Starts from zero here, so the grace time spent in the delay state is not part of the flight.
  _shared->totalAirtime = 0.0;
  _minAirtime = _shared->airtimeDelay;
  _lastAirtimeReport = 0.0;
  _hadMinAirtime = false;
  _shared->services.raise(ON_ALL_TIRES_AIR);
}

void AllTiresUpState::exit() {
  if (_shared) _shared->services.raise(ON_NOT_ALL_TIRES_AIR);
  TireStateBase::exit();
}

void AllTiresUpState::update(double timedelta) {
  if (!_shared) return;
  if (ICarView* view = _shared->carView) {
    view->setIsAccellerating(false);
    const IRaceInput* in = _shared->input;
    const bool inverted = _shared->services.inverted();
    enum class Jets { None, Back, Front, Special } chosen = Jets::None;
    // Accelerating outranks braking, and braking outranks special. When inverted, back and front
    // swap, so accelerating fires the front jets.
    if (in && in->isAccelerating()) {
      chosen = inverted ? Jets::Front : Jets::Back;
    } else if (in && in->isBraking()) {
      chosen = inverted ? Jets::Back : Jets::Front;
    } else if (in && in->isSpecial()) {
      chosen = Jets::Special;
    }
    // The groups share corner jets: the others go off first, the chosen one on last.
    if (chosen != Jets::Back) view->setIsBackflipping(false);
    if (chosen != Jets::Front) view->setIsFrontFlipping(false);
    if (chosen != Jets::Special) view->setIsSpecialAbility(false);
    if (chosen == Jets::Back) view->setIsBackflipping(true);
    if (chosen == Jets::Front) view->setIsFrontFlipping(true);
    if (chosen == Jets::Special) view->setIsSpecialAbility(true);
  }
  if (_shared->contacts() > 0) {
    // A flight that ends before airtimeDelay has run out goes straight back to the ground state
    // and so pays no bonus.
    dispatchTransitionEvent(_hadMinAirtime ? TireStateMachine::FIRST_TIRE_TOUCHED_GROUND
                                           : TireStateMachine::ALL_TIRES_ON_GROUND);
    return;
  }
  _minAirtime -= timedelta;
  _lastAirtimeReport -= timedelta;
  _shared->totalAirtime += timedelta;
  if (_minAirtime <= 0.0) {
    _hadMinAirtime = true;
    // The report timer has already run below zero during the minimum, so the first report comes at
    // once. With a delay of 1 s, an interval of 0.5 s and steps of 0.25 s, reports come at 1.0 s
    // and 1.5 s.
    if (_lastAirtimeReport <= 0.0) {
      _lastAirtimeReport = _shared->airtimeInterval;
      _shared->services.raise(SHOW_AIRTIME, _shared->bonus(_shared->totalAirtime));
    }
  }
}

void FirstTireTouchedGroundState::enter(const std::any& data) {
  TireStateBase::enter(data);
  _shared->tireDownFrame = 0;
  CollectMoneyHelper::Instance().addResources(_shared->bonus(_shared->totalAirtime));
  _shared->services.raise(ADD_AIRTIME, _shared->totalAirtime);
}

void FirstTireTouchedGroundState::update(double) {
  if (!_shared) return;
  // One tire is not yet a landing; with one contact or none the frame counter goes on.
  if (_shared->contacts() > 1) {
    dispatchTransitionEvent(TireStateMachine::CAR_LANDED);
  } else {
    ++_shared->tireDownFrame;
  }
}

void CarLandedState::enter(const std::any& data) {
  State::enter(data);
  dispatchTransitionEvent(TireStateMachine::ALL_TIRES_ON_GROUND);
}
