#pragma once
#include "statemachines/race/GiveUpState.h"

// The race paused: the world stands; closing the popup resumes the race.
class PauseState : public GiveUpState {
 public:
  const char* stateName() const override { return "Pause"; }
  using GiveUpState::GiveUpState;
  void enter(const std::any& data) override;
  void exit() override;
};
