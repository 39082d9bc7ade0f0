/*
 * Pays out the finished flight on entry, then waits for a second tire.
 */
#include "statemachines/tirestate/FirstTireTouchedGroundState.h"

#include "context/UpdateCycleHook.h"
#include "controller/view/ICarView.h"
#include "controller/view/IRaceInput.h"
#include "helper/CollectMoneyHelper.h"
#include "statemachines/tirestate/TireStateSharedModel.h"
#include "statemachines/tirestate/TireTransitions.h"

void FirstTireTouchedGroundState::enter(const std::any& data) {
  TireStateBase::enter(data);
  _shared->tireDownFrame = 0;
  CollectMoneyHelper::Instance().addResources(_shared->bonus(_shared->totalAirtime));
  _shared->services.raise(ADD_AIRTIME, _shared->totalAirtime);
}

void FirstTireTouchedGroundState::update(double) {
  if (!_shared) return;
  // One contact is not enough: with 0 or 1 tireDownFrame goes up, from 2 on the car counts as
  // landed.
  if (_shared->contacts() > 1) {
    dispatchTransitionEvent(TireTransitions::CAR_LANDED);
  } else {
    ++_shared->tireDownFrame;
  }
}
