#pragma once
#include <memory>

#include "core/statemachine/StateMachine.h"
#include "statemachines/tirestate/TireStateSharedModel.h"
#include "statemachines/tirestate/AllTiresUpDelayState.h"
#include "statemachines/tirestate/AllTiresUpState.h"
#include "statemachines/tirestate/CarLandedState.h"
#include "statemachines/tirestate/FirstTireTouchedGroundState.h"
#include "statemachines/tirestate/TiresDownState.h"

// Turns the car's ground-contact count into the moments the race cares
// about: leaving the ground, being airborne, the first touch, the landing.
// Make it with StateMachine::make<TireStateMachine>(shared); it starts in
// TiresDown.
class TireStateMachine : public StateMachine {
 public:
  static constexpr const char* ALL_TIRES_ON_GROUND = "alltiresdown";
  static constexpr const char* ALL_TIRES_IN_THE_AIR_DELAY = "alltiresairdelay";
  static constexpr const char* ALL_TIRES_IN_THE_AIR = "alltiresair";
  static constexpr const char* FIRST_TIRE_TOUCHED_GROUND = "firsttouch";
  static constexpr const char* CAR_LANDED = "carlanded";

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
