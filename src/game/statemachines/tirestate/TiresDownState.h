#pragma once
#include "statemachines/tirestate/TireStateBase.h"

// All tires down: the chassis passes through the track.
class TiresDownState : public TireStateBase {
 public:
  using TireStateBase::TireStateBase;
  void enter(const std::any& data) override;
  void exit() override;
  void update(double timedelta) override;
};
