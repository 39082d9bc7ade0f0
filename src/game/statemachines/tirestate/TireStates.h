#pragma once
#include "core/IUpdateable.h"
#include "core/statemachine/State.h"

struct TireStateSharedModel;

// Base of the tire states: keeps the shared model while current and runs
// on the update cycle (after the frame's physics step) while entered.
class TireStateBase : public State, public IUpdateable {
 public:
  explicit TireStateBase(TireStateSharedModel& shared) : _sharedRef(&shared) {}
  void enter(const std::any& data) override;
  void exit() override;

 protected:
  void jetsOnGround();
  TireStateSharedModel* _shared = nullptr;

 private:
  TireStateSharedModel* _sharedRef;
  bool _registered = false;
};

// All tires down: the chassis passes through the track.
class TiresDownState : public TireStateBase {
 public:
  using TireStateBase::TireStateBase;
  void enter(const std::any& data) override;
  void exit() override;
  void update(double timedelta) override;
};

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
  double _lastAirtimeReport = 0.0;
  bool _hadMinAirtime = false;
};

// The first contact after a counted flight: pays the airtime bonus.
class FirstTireTouchedGroundState : public TireStateBase {
 public:
  static constexpr const char* ADD_AIRTIME = "addairtime";
  using TireStateBase::TireStateBase;
  void enter(const std::any& data) override;
  void update(double timedelta) override;
};

// Landed: goes on to TiresDown at once. Landings are not rated.
class CarLandedState : public State {
 public:
  static constexpr const char* ADD_LANDING = "addlanding";
  static constexpr const char* SHOW_LANDING = "showlanding";
  void enter(const std::any& data) override;
};
