/*
 * Turns the car while the tyres are all in the air and counts full turns. Gas or brake sets a flag
 * that the next update uses up, so the input has to be given again before each update. Bus events
 * switch the airborne state and move the reference angle from which the next flip is measured.
 */
#include "controller/car/RotationController.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "helper/CollectMoneyHelper.h"
#include "model/car/CarModel.h"

RotationController::RotationController(CarModel& carModel, double rotationForce, double flipReward,
                                       const RaceServices& services)
    : _car(&carModel), _services(services), _rotationForce(rotationForce * 0.001 * 0.5), _flipReward(flipReward) {
  _listeners.listen(_services.bus, "oata", [this](platform::Event&) { _allTiresAir = true; });
  _listeners.listen(_services.bus, "onata", [this](platform::Event&) { _allTiresAir = false; });
  _listeners.listen(_services.bus, "ks_reset_rot", [this](platform::Event&) { resetRotationReference(); });
}

void RotationController::resetRotationReference() {
  if (_car && _car->carBody()) _lastRotationStep = _car->carBody()->GetAngle();
}

void RotationController::raiseStrength() {
  // Runs after update has computed its step, so the first airborne frame turns by 0. With
  // rotationForce 40 the full step is 0.02 rad, and the second frame turns by 0.05 of it, 0.001.
  _forceStrength = std::min(_forceStrength + 0.05, 1.0);
  // Stops the physics spin, leaving the turn to the angle set directly in update.
  _car->carBody()->SetAngularVelocity(0.0f);
}

void RotationController::update(double) {
  if (!_car || !_car->carBody()) return;
  b2Body* body = _car->carBody();
  const double a = body->GetAngle();
  const double s = _rotationForce * _forceStrength;
  if (!_allTiresAir || (!_isAccellerating && !_isReversing)) _forceStrength = 0.0;
  const bool inverted = _services.inverted();
  if (_isAccellerating) {
    _isAccellerating = false;
    if (_allTiresAir) {
      raiseStrength();
      body->SetTransform(body->GetPosition(), static_cast<float>(inverted ? a + s : a - s));
    }
  } else if (_isReversing) {
    _isReversing = false;
    if (_allTiresAir) {
      raiseStrength();
      body->SetTransform(body->GetPosition(), static_cast<float>(inverted ? a - s : a + s));
    }
  }
  const double d = a - _lastRotationStep;
  // Box2D angles are not wrapped at a full turn, so the difference can reach this limit: from
  // reference 0, an angle of 6.2 counts. The reference then moves on, so one turn pays once.
  if (std::fabs(d) > NEARLY_TWO_PI) {
    _lastRotationStep = body->GetAngle();
    CollectMoneyHelper::Instance().addResources(_flipReward);
    _services.raise(d > 0 ? FRONT_FLIP : BACK_FLIP);
  }
}

void RotationController::dispose() {
  _listeners.clear();
  _car = nullptr;
}
