#pragma once
#include "statemachines/race/RaceStateBase.h"

// The running race: input, car, cinema and the three controller groups
// every frame after the world has stepped.
class RaceState : public RaceStateBase {
 public:
  const char* stateName() const override { return "Race"; }
  using RaceStateBase::RaceStateBase;
  void enter(const std::any& data) override;
  void exit() override;
  void update(double dt) override;

  int racingFrames() const { return _frames; }

 private:
  int _frames = 0;
};
