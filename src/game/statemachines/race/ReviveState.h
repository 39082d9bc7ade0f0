#pragma once
#include "statemachines/race/GiveUpState.h"

// Rights a car stuck on its roof: free on the own track or before the
// tutorial is through, else with a rescue item consumed on the server, or
// after a visit to the shop. A popup closed without a choice gives up.
class ReviveState : public GiveUpState {
 public:
  const char* stateName() const override { return "Revive"; }
  static constexpr const char* RESCUED = "crcrescu";
  using GiveUpState::GiveUpState;
  void enter(const std::any& data) override;

 private:
  void offerOptions();
  void onRescue();
  void resetCar();
};
