/*
 * Measures one flight and sets the car's jets meanwhile. enter resets the counters, update adds up
 * the airtime and reports the bonus at intervals, and the first contact ends the flight. The total
 * stays in the shared model, where FirstTireTouchedGroundState reads it for the payout.
 */
#include "statemachines/tirestate/AllTiresUpState.h"

#include "context/UpdateCycleHook.h"
#include "controller/view/ICarView.h"
#include "controller/view/IRaceInput.h"
#include "helper/CollectMoneyHelper.h"
#include "statemachines/tirestate/TireStateSharedModel.h"
#include "statemachines/tirestate/TireTransitions.h"

void AllTiresUpState::enter(const std::any& data) {
  TireStateBase::enter(data);
  _shared->totalAirtime = 0.0;
  _minAirtime = _shared->airtimeDelay;
  _lastAirtimeReport = 0.0;
  _hadMinAirtime = false;
  _shared->services.raise(ON_ALL_TIRES_AIR);
}

void AllTiresUpState::exit() {
  // Must come before the base exit, which clears _shared.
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
    // Inversion swaps the front and back jets and leaves the special ability alone.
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
  // Tested before the time is added, so the frame of contact counts neither towards the minimum
  // nor the total.
  if (_shared->contacts() > 0) {
    dispatchTransitionEvent(_hadMinAirtime ? TireTransitions::FIRST_TIRE_TOUCHED_GROUND
                                           : TireTransitions::ALL_TIRES_ON_GROUND);
    return;
  }
  _minAirtime -= timedelta;
  _lastAirtimeReport -= timedelta;
  _shared->totalAirtime += timedelta;
  if (_minAirtime <= 0.0) {
    _hadMinAirtime = true;
    // The report timer also runs during the minimum, so the first report comes as soon as that is
    // reached. With a delay of 1.0, an interval of 0.5 and updates of 0.25 s, reports come at 1.0,
    // 1.5 and 2.0 s.
    if (_lastAirtimeReport <= 0.0) {
      _lastAirtimeReport = _shared->airtimeInterval;
      _shared->services.raise(SHOW_AIRTIME, _shared->bonus(_shared->totalAirtime));
    }
  }
}
