/*
 * Gives the tire states their shared model and a place on the update cycle from enter to exit.
 * _shared is null outside that span, which lets updates skip a state already left.
 */
#include "statemachines/tirestate/TireStateBase.h"

#include "context/UpdateCycleHook.h"
#include "controller/view/ICarView.h"
#include "controller/view/IRaceInput.h"
#include "helper/CollectMoneyHelper.h"
#include "statemachines/tirestate/TireStateSharedModel.h"

void TireStateBase::enter(const std::any& data) {
  State::enter(data);
  _shared = _sharedRef;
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

// Needs a non-null _shared. Acceleration follows the input, while flip and special jets go off
// whatever is pressed.
void TireStateBase::jetsOnGround() {
  ICarView* view = _shared->carView;
  if (!view) return;
  view->setIsAccellerating(_shared->input && _shared->input->isAccelerating());
  view->setIsBackflipping(false);
  view->setIsFrontFlipping(false);
  view->setIsSpecialAbility(false);
}
