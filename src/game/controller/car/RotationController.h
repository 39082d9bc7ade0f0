#pragma once
#include "core/IUpdateable.h"
#include "controller/RaceListeners.h"
#include "controller/RaceServices.h"

class CarModel;

// Turns the airborne car with gas and brake and counts front and back flips,
// paying the flip reward for each.
class RotationController : public IUpdateable {
 public:
  static constexpr const char* FRONT_FLIP = "frontflip";
  static constexpr const char* BACK_FLIP = "backflip";
  static constexpr double NEARLY_TWO_PI = 6.126105674500097;  // 0.975 x 2pi

  // rotationForce: the body definition's value; flipReward: currencyA paid
  // per counted flip.
  RotationController(CarModel& carModel, double rotationForce, double flipReward, const RaceServices& services);

  void accellerate() {
    _isAccellerating = true;
    _isReversing = false;
  }
  void breake() {
    _isReversing = true;
    _isAccellerating = false;
  }
  void update(double timedelta) override;
  void dispose();

  void setAllTiresAir(bool air) { _allTiresAir = air; }
  void resetRotationReference();
  double forceStrength() const { return _forceStrength; }
  bool isAccellerating() const { return _isAccellerating; }
  bool isReversing() const { return _isReversing; }

 private:
  void raiseStrength();

  CarModel* _car;
  RaceServices _services;
  RaceListeners _listeners;
  double _rotationForce;
  double _flipReward;
  double _forceStrength = 0.0;
  double _lastRotationStep = 0.0;
  bool _allTiresAir = false;
  bool _isAccellerating = false;
  bool _isReversing = false;
};
