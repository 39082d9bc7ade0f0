/*
 * Waits out the grace time after the tires lift, ending early on contact.
 */
#include "statemachines/tirestate/AllTiresUpDelayState.h"

#include "context/UpdateCycleHook.h"
#include "controller/view/ICarView.h"
#include "controller/view/IRaceInput.h"
#include "helper/CollectMoneyHelper.h"
#include "statemachines/tirestate/TireStateSharedModel.h"
#include "statemachines/tirestate/TireTransitions.h"

void AllTiresUpDelayState::enter(const std::any& data) {
  TireStateBase::enter(data);
  _delayTime = GRACE;
}

void AllTiresUpDelayState::update(double timedelta) {
  if (!_shared) return;
  jetsOnGround();
  if (_shared->contacts() > 0) dispatchTransitionEvent(TireTransitions::ALL_TIRES_ON_GROUND);
  // Checked after the subtraction: with updates of 0.06 s the rest goes 0.14, 0.08, 0.02, -0.04,
  // so the fourth update reports the car airborne.
  _delayTime -= timedelta;
  // A state already left reaches nobody: the contact wins.
  if (_delayTime <= 0.0) dispatchTransitionEvent(TireTransitions::ALL_TIRES_IN_THE_AIR);
}
