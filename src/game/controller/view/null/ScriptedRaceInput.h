#pragma once
#include "controller/view/IRaceInput.h"

// Race input driven by a script (tests, headless runs) instead of touches.
class ScriptedRaceInput : public IRaceInput {
 public:
  bool isAccelerating() const override { return accelerating; }
  bool isBraking() const override { return braking; }
  bool isSpecial() const override { return special; }

  bool accelerating = false;
  bool braking = false;
  bool special = false;
};
