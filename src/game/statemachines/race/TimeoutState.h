#pragma once
#include "statemachines/race/GiveUpState.h"

// The clock ran out: the time-out popup; giving up (or closing it) ends the race.
class TimeoutState : public GiveUpState {
 public:
  const char* stateName() const override { return "Timeout"; }
  using GiveUpState::GiveUpState;
  void enter(const std::any& data) override;
};
