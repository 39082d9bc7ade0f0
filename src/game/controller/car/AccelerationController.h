#pragma once
#include "core/IUpdateable.h"
#include <optional>

#include "controller/ActiveItem.h"
#include "controller/RaceListeners.h"
#include "controller/RaceServices.h"
#include "controller/car/CarState.h"
#include "controller/car/DriveParameters.h"
#include "controller/car/IVelocityProvider.h"

class CarModel;
class CarModifierMap;

// The car's drive: once per frame it measures the car's movement, decides
// the drive state, applies the suspension laws, sets the wheel motors and
// integrates the engine power (the motor speed of the driven wheels).
class AccelerationController : public IVelocityProvider, public IUpdateable {
 public:
  static constexpr double ALL_AIR_BOOST = 2.0;
  static constexpr double POWER_LIMIT = 5000.0;

  // headStartItem: the catalogue's "bigtireglue", raised with "sagcoll" when
  // the rev game is won (none: nothing is raised).
  AccelerationController(CarModel& carModel, const DriveParameters& params, const RaceServices& services,
                         std::optional<ActiveItem> headStartItem = std::nullopt);
  ~AccelerationController() override;

  void accellerate() { _carState.accellerateThisFrame(); }
  // Ignored while all tires are in the air.
  void brake();
  void update(double timedelta) override;
  bool evaluateRPMGame();
  void onFinish() {}
  void dispose();

  // What "oata" / "onata" tell: all tires in the air, or not.
  void setInTheAir(bool inAir) { _inTheAir = inAir; }
  // What "magcupdate" tells: the active items' modifiers.
  void applyModifiers(const CarModifierMap& map);

  double power() const { return _power; }
  void setPower(double p) { _power = p; }
  double maxPower() const { return _params.maxPower; }
  double maxPosiblePower() const { return _maxPosiblePower; }
  double overPower() const { return _overPower; }
  double extraAcceleration() const { return _extraAccPerSecond; }
  const CarState& carState() const { return _carState; }
  bool isAccellerating() const { return _carState.currentState() == CarState::ACCELLERATING; }
  bool isReversing() const { return _carState.currentState() == CarState::REVERSING; }
  bool isStandingStill() const { return _carState.isStandingStill(); }
  bool clutch() const { return _clutch; }
  void setClutch(bool c) { _clutch = c; }
  double currentBoost() const { return _currentBoost; }

  double velocityX() const override { return _velX; }
  double velocityY() const override { return _velY; }

 private:
  CarModel* _car;
  DriveParameters _params;
  RaceServices _services;
  RaceListeners _listeners;
  std::optional<ActiveItem> _headStartItem;
  CarState _carState;
  double _currentBoost = 1.0;
  double _maxPosiblePower;
  double _overPower = 0.0;
  double _extraAccPerSecond = 0.0;
  double _power = 0.0;
  bool _inTheAir = false;
  bool _clutch = false;
  double _velX = 0.0, _velY = 0.0;
  double _prevVelX = 0.0, _prevVelY = 0.0;
  double _prevPosX, _prevPosY;
};
