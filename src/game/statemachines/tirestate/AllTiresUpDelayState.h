#pragma once
#include "statemachines/tirestate/TireStateBase.h"

// The 0.2 s grace before the car counts as airborne.
class AllTiresUpDelayState : public TireStateBase {
 public:
  static constexpr double GRACE = 0.2;  // s
  using TireStateBase::TireStateBase;
  void enter(const std::any& data) override;
  void update(double timedelta) override;

 private:
  double _delayTime = GRACE;
};
