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
