/*
 * Turns the player's wish and the car's measured movement into motor speeds and engine power.
 * accellerate() and brake() only mark a wish, which CarState resolves into a state during update()
 * and forgets at its end, so they must be called again for each frame that should drive. The
 * motors get the power left by the previous update, and the new power is worked out after them.
 * Bus events change the air flag, the power limit and the acceleration between updates. After
 * dispose() the listeners are gone and update() does nothing.
 */
#include "controller/car/AccelerationController.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "controller/ActiveGadgetsController.h"
#include "controller/car/DriveDirection.h"
#include "controller/view/ICarView.h"
#include "model/car/CarModel.h"

AccelerationController::AccelerationController(CarModel& carModel, const DriveParameters& params,
                                               const RaceServices& services, std::optional<ActiveItem> headStartItem)
    : _car(&carModel),
      _params(params),
      _services(services),
      _headStartItem(std::move(headStartItem)),
      _maxPosiblePower(params.maxPowerOnMaxLevel != 0.0 ? params.maxPowerOnMaxLevel : params.maxPower),
      _prevPosX(carModel.x()),
      _prevPosY(carModel.y()) {
  _listeners.listen(_services.bus, "oata", [this](platform::Event&) { _inTheAir = true; });
  _listeners.listen(_services.bus, "onata", [this](platform::Event&) { _inTheAir = false; });
  _listeners.listen(_services.bus, ActiveGadgetsController::MOD_UPDATE, [this](platform::Event& e) {
    if (auto* const* agc = std::any_cast<ActiveGadgetsController*>(&e.data); agc && *agc) {
      applyModifiers((*agc)->modifierMap());
    }
  });
}

AccelerationController::~AccelerationController() = default;

void AccelerationController::brake() {
  if (!_inTheAir) _carState.reversingThisFrame();
}

void AccelerationController::update(double timedelta) {
  if (!_car) return;
  // 1. Movement over the last frame (previous minus current position).
  _prevVelX = _velX;
  _prevVelY = _velY;
  _velX = _prevPosX - _car->x();
  _velY = _prevPosY - _car->y();
  _car->setVelocityX(_velX);
  _prevPosX = _car->x();
  _prevPosY = _car->y();
  const int direction = DriveDirection::bodyMovingDirection(_car->chassisAngle(), _velX, _velY);
  _carState.update(_velX, _velY, direction);
  const int state = _carState.currentState();

  // 2. Suspension.
  for (auto& a : _car->axleDatas()) {
    if (a.delegate() && a.axle()) a.delegate()(*a.axle());
  }

  // 3. Motors, unless the start lights hold the clutch.
  if (!_clutch) {
    _currentBoost = _inTheAir ? ALL_AIR_BOOST : 1.0;
    if (state == CarState::ACCELLERATING && direction == 1) {
      for (auto& a : _car->axleDatas()) {
        if (!a.accelerates() || !a.tireBody()) continue;
        // A driven wheel that already spins faster than the power asks for would be slowed by its
        // motor, so its motor stays off for this frame and the power grows at the higher rate to
        // catch up. With power 40, a wheel at 50 rolls free and one at 30 is driven.
        if (a.tireBody()->GetAngularVelocity() > _power) {
          _currentBoost = ALL_AIR_BOOST;
          a.setDontTouch(true);
          a.setRotatesWithSpeed(false);
        } else {
          a.setRotatesWithSpeed(true);
        }
      }
    }
    for (auto& a : _car->axleDatas()) {
      b2RevoluteJoint* motor = a.motor();
      if (motor) {
        if ((state == CarState::ACCELLERATING || state == CarState::REVERSING) && a.accelerates() && !a.dontTouch()) {
          motor->EnableMotor(true);
          motor->SetMotorSpeed(static_cast<float>(_power));
        } else if (state == CarState::BRAKE && a.brakes() && !a.dontTouch()) {
          motor->EnableMotor(true);
          // Shrinks the motor's own last speed, not _power: with brakePower 0.9, a speed of 100
          // becomes 9, then 0.81.
          motor->SetMotorSpeed(static_cast<float>(motor->GetMotorSpeed() * _params.brakePower * 0.1));
        } else {
          motor->EnableMotor(false);
        }
      }
      // The mark holds for one frame; left set, it would keep the motor off in later ones.
      a.setDontTouch(false);
    }
  }

  // 4. Power by the state of this frame.
  const double top = _params.maxPower + _overPower;
  switch (state) {
    case CarState::NOTHING:
      _power *= _params.engineBrake;
      break;
    case CarState::ACCELLERATING:
      if (_power < 0) _power *= 0.9;
      // The lower bound of 0 drops any remaining reverse power at once. With boost 2, 50 per
      // second and a frame of 0.02 s the power gains 2. std::clamp needs top to be 0 or more.
      _power = std::clamp(_power + _currentBoost * (_extraAccPerSecond + _params.accPerSecond) * timedelta, 0.0, top);
      break;
    case CarState::REVERSING:
      if (_power > 0) _power = 0;
      _power = std::clamp(_power - _currentBoost * _params.accPerSecond * timedelta, -top, top);
      break;
    case CarState::BRAKE:
      _power *= _params.brakePower;
      break;
  }

  // 5. Car view.
  if (ICarView* view = _car->carView()) {
    view->setEngineRPMPercent(_maxPosiblePower != 0.0 ? _power / _maxPosiblePower : 0.0);
    view->updateVelocityVisuals(_car->chassisAngle(), _velX, _velY, _prevVelX, _prevVelY, state);
  }
  _carState.resetOnFrameEnd();
}

void AccelerationController::applyModifiers(const CarModifierMap& map) {
  _overPower = map.getModifierValue({"engine", "maxpower"}, _params.maxPower, 0.0);
  _extraAccPerSecond = map.getModifierValue({"engine", "accpersecond"}, _params.accPerSecond, 0.0);
  // Kept as designed: every change of the active set while a max-power item
  // runs compounds the power once more (clamped).
  if (_overPower > 0) {
    _power = std::clamp(_power * (1.0 + _overPower * 0.1), -POWER_LIMIT, POWER_LIMIT);
  }
}

// Judges the power revved up while the clutch holds the motors, both ends of the window included.
// A win leaves triple power, which an update with the clutch released can hand to the motors
// before it clamps the power to top; a miss starts from 0.
bool AccelerationController::evaluateRPMGame() {
  if (_params.minHeadstart <= _power && _power <= _params.maxHeadstart) {
    _power = 3.0 * _params.maxPower;
    if (_headStartItem) _services.raise(ActiveGadgetsController::ACTIVATE, *_headStartItem);
    return true;
  }
  _power = 0.0;
  return false;
}

void AccelerationController::dispose() {
  _listeners.clear();
  _car = nullptr;
}
