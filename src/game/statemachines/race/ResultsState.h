#pragma once
#include "statemachines/race/RaceStateBase.h"

// Shows the results screen until the player continues to the main menu.
class ResultsState : public RaceStateBase {
 public:
  const char* stateName() const override { return "Results"; }
  using RaceStateBase::RaceStateBase;
  void enter(const std::any& data) override;
  void exit() override;
};
