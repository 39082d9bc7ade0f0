#pragma once
#include "statemachines/race/RaceStateBase.h"

// Base of the popup states: the give-up reloads the race car from the
// server and then leaves the race to the main menu.
class GiveUpState : public RaceStateBase {
 public:
  const char* stateName() const override { return "GiveUp"; }
  using RaceStateBase::RaceStateBase;
  void exit() override;
  bool gaveUp() const { return _gaveUp; }

 protected:
  void enter(const std::any& data) override;
  void onGiveUp();

 private:
  bool _gaveUp = false;
};
