#pragma once
#include "core/IUpdateable.h"
#include "controller/car/DriveParameters.h"

class CarModel;

// The jetpack: pushes the car towards its own floor while the player asks
// for the special ability.
class SpecialAbilityController : public IUpdateable {
 public:
  SpecialAbilityController(CarModel& carModel, const DriveParameters& params);
  // The force of one frame, applied at the centre of mass; acts in the next step.
  void special();
  void update(double) override {}
  void dispose() { _car = nullptr; }

 private:
  CarModel* _car;
  double _specialPower;
  bool _hasJetpack;
};
