#pragma once
#include "statemachines/race/GiveUpState.h"

// The start lights paused; closing the popup resumes them where they stood.
class RPMPauseState : public GiveUpState {
 public:
  const char* stateName() const override { return "RPMPause"; }
  using GiveUpState::GiveUpState;
  void enter(const std::any& data) override;
};
