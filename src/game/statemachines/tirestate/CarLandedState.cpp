/*
 * Leaves again from within enter; as a plain State it does not register for updates here.
 */
#include "statemachines/tirestate/CarLandedState.h"

#include "context/UpdateCycleHook.h"
#include "controller/view/ICarView.h"
#include "controller/view/IRaceInput.h"
#include "helper/CollectMoneyHelper.h"
#include "statemachines/tirestate/TireTransitions.h"

void CarLandedState::enter(const std::any& data) {
  State::enter(data);
  dispatchTransitionEvent(TireTransitions::ALL_TIRES_ON_GROUND);
}
