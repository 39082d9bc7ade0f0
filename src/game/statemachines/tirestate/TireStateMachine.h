#pragma once
#include <memory>

#include "core/statemachine/StateMachine.h"
#include "statemachines/tirestate/TireStateSharedModel.h"
#include "statemachines/tirestate/AllTiresUpDelayState.h"
#include "statemachines/tirestate/AllTiresUpState.h"
#include "statemachines/tirestate/CarLandedState.h"
#include "statemachines/tirestate/FirstTireTouchedGroundState.h"
#include "statemachines/tirestate/TireTransitions.h"
#include "statemachines/tirestate/TiresDownState.h"

// Turns the car's ground-contact count into the moments the race cares
// about: leaving the ground, being airborne, the first touch, the landing.
// Make it with StateMachine::make<TireStateMachine>(shared); it starts in
// TiresDown.
class TireStateMachine : public StateMachine, public TireTransitions {
 public:
  explicit TireStateMachine(const TireStateSharedModel& shared);
  ~TireStateMachine() override;
  void shutDown() override;

  TireStateSharedModel& shared() { return _shared; }
  State* allGround() { return &_allGround; }
  State* allAirDelay() { return &_allAirDelay; }
  State* allAir() { return &_allAir; }
  State* onTireDown() { return &_onTireDown; }

 protected:
  void configureStateMachine() override;

 private:
  TireStateSharedModel _shared;
  TiresDownState _allGround{_shared};
  AllTiresUpDelayState _allAirDelay{_shared};
  AllTiresUpState _allAir{_shared};
  FirstTireTouchedGroundState _onTireDown{_shared};
  CarLandedState _landed;
};
