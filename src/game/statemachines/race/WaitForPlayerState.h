#pragma once
#include "statemachines/race/RaceStateBase.h"

// Lets the car settle on the track (60 steps of 0.05 s) and waits for the
// player's tap (once "quests" is finished; before, the start follows at once).
class WaitForPlayerState : public RaceStateBase {
 public:
  const char* stateName() const override { return "WaitForPlayer"; }
  using RaceStateBase::RaceStateBase;
  void enter(const std::any& data) override;
  void update(double dt) override;

 private:
  void onPlayerTap();
};
