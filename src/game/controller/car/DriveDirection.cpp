/*
 * Derives forward or backward from two angles measured in the same frame of reference.
 */
#include "controller/car/DriveDirection.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
}

double DriveDirection::wrapAngleDifference(double a, double b) {
  double d = std::fmod(a - b, kTwoPi);
  if (d > std::numbers::pi) d -= kTwoPi;
  if (d < -std::numbers::pi) d += kTwoPi;
  return d;
}

double DriveDirection::rotationRad(double x, double y) {
  double r = std::atan2(-x, y);
  if (r < 0) r += kTwoPi;
  return r;
}

double DriveDirection::normalizeAngle(double angle) {
  double r = std::fmod(angle, kTwoPi);
  if (r < 0) r += kTwoPi;
  return r;
}

// At angle 0, moving right by 5 gives velocity (-5, 0): travel and heading are both pi/2, so the
// result is 1. Moving left gives 3pi/2, a difference of pi, so -1.
int DriveDirection::bodyMovingDirection(double chassisAngle, double velocityX, double velocityY) {
  const double heading = normalizeAngle(chassisAngle + std::numbers::pi / 2.0);
  const double travel = rotationRad(velocityX, velocityY);
  return std::fabs(wrapAngleDifference(travel, heading)) > REVERSE_THRESHOLD ? -1 : 1;
}
