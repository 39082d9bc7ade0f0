/*
 * Resolves the wish of a frame against direction and speed; the order of the branches matters, and
 * _before keeps an earlier drive state that can be resumed without braking.
 */
#include "controller/car/CarState.h"

#include <cmath>

void CarState::update(double velocityX, double velocityY, int bodyMovingDirection) {
  _direction = bodyMovingDirection;
  _velocityLength = std::sqrt(velocityX * velocityX + velocityY * velocityY);
  _standingStill = _velocityLength < STANDING_STILL_SPEED;

  if (_desired == NOTHING) {
    _current = NOTHING;
  } else if (_desired == ACCELLERATING && _direction == 1) {
    _before = _current;
    _current = ACCELLERATING;
  } else if (_desired == REVERSING && _direction == -1) {
    _before = _current;
    _current = REVERSING;
  } else if (_current != _desired && _desired == _before) {
    _current = _desired;
  } else if (_current == _desired) {
    // keeps going as it is
  } else if (_standingStill) {
    _current = _desired;
    _before = _desired;
  } else {
    // Driving forward at 10 and asking for reverse brakes until the speed falls below 1.5, then
    // reverses.
    _current = BRAKE;
  }
}
