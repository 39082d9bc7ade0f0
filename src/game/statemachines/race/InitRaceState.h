#pragma once
#include "statemachines/race/RaceStateBase.h"

// Builds the race: physics world, car at the track's start, cinema (whose
// build runs over the following frames), controllers.
class InitRaceState : public RaceStateBase {
 public:
  const char* stateName() const override { return "InitRace"; }
  using RaceStateBase::RaceStateBase;
  void enter(const std::any& data) override;

 private:
  void onInitDone();
  // Whether the fight drone joins this race, and the debris timing that goes with it.
  void rollFightDrone();
  void onBuildFailed();
};
