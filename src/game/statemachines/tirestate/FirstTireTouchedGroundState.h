#pragma once
#include "statemachines/tirestate/TireStateBase.h"

// The first contact after a counted flight: pays the airtime bonus.
class FirstTireTouchedGroundState : public TireStateBase {
 public:
  static constexpr const char* ADD_AIRTIME = "addairtime";
  using TireStateBase::TireStateBase;
  void enter(const std::any& data) override;
  void update(double timedelta) override;
};
