/*
 * Declares the airborne state, its event names and its per-flight counters.
 */
#pragma once
#include "statemachines/tirestate/TireStateBase.h"

// Airborne: airtime counts once the minimum is reached.
class AllTiresUpState : public TireStateBase {
 public:
  static constexpr const char* SHOW_AIRTIME = "showairtime";
  static constexpr const char* ON_ALL_TIRES_AIR = "oata";
  static constexpr const char* ON_NOT_ALL_TIRES_AIR = "onata";
  using TireStateBase::TireStateBase;
  void enter(const std::any& data) override;
  void exit() override;
  void update(double timedelta) override;

 private:
  double _minAirtime = 0.0;
  // Time left until the next report is due, not the time of the last one.
  double _lastAirtimeReport = 0.0;
  bool _hadMinAirtime = false;
};
