/*
 * Pushes the car along its own vertical axis when it has a jetpack. Each call adds one force for
 * the coming physics step, so a lasting push needs a call every frame.
 */
#include "controller/car/SpecialAbilityController.h"

#include <box2d/box2d.h>

#include <cmath>
#include <numbers>

#include "model/car/CarModel.h"

SpecialAbilityController::SpecialAbilityController(CarModel& carModel, const DriveParameters& params)
    : _car(&carModel),
      _specialPower(params.specialPower != 0.0 ? params.specialPower : 1500.0),
      _hasJetpack(params.hasJetpack) {}

void SpecialAbilityController::special() {
  if (!_hasJetpack || !_car || !_car->carBody()) return;
  b2Body* body = _car->carBody();
  // A quarter turn from the body's angle: at angle 0 the force is about (0, 1500). Acting at the
  // centre of mass, it adds no spin.
  const double a = body->GetAngle() + std::numbers::pi / 2.0;
  body->ApplyForce(
      b2Vec2(static_cast<float>(_specialPower * std::cos(a)), static_cast<float>(_specialPower * std::sin(a))),
      body->GetWorldCenter(), true);
}
