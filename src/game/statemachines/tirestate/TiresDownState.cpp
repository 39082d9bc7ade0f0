/*
 * Keeps the ground state's side effects in step with its being current: enter() switches the
 * tires-down view on and raises an event, exit() reverses both, and update() asks for the delay
 * state when no tire has contact.
 */
#include "statemachines/tirestate/TiresDownState.h"

#include "context/UpdateCycleHook.h"
#include "controller/view/ICarView.h"
#include "controller/view/IRaceInput.h"
#include "helper/CollectMoneyHelper.h"
#include "statemachines/tirestate/TireStateSharedModel.h"
#include "statemachines/tirestate/TireTransitions.h"

void TiresDownState::enter(const std::any& data) {
  TireStateBase::enter(data);
  if (_shared->carView) _shared->carView->toggleAllTiresDown(true);
  _shared->services.raise("ks_disable_cb");
}

void TiresDownState::exit() {
  // Null when the state was not entered or was already left; then nothing is raised.
  if (_shared) {
    _shared->services.raise("ks_enable_cb");
    if (_shared->carView) _shared->carView->toggleAllTiresDown(false);
  }
  TireStateBase::exit();
}

void TiresDownState::update(double) {
  if (!_shared) return;
  jetsOnGround();
  if (_shared->contacts() == 0) dispatchTransitionEvent(TireTransitions::ALL_TIRES_IN_THE_AIR_DELAY);
}
