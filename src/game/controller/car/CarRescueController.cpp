/*
 * Counts down while the drive reports standing still and refills the count on movement; once it is
 * below 0, the chassis angle decides whether a revive is requested.
 */
#include "controller/car/CarRescueController.h"

#include <cmath>
#include <numbers>

#include "controller/car/AccelerationController.h"
#include "model/car/CarModel.h"
#include "statemachines/race/RaceTransitions.h"

CarRescueController::CarRescueController(CarModel& carModel, AccelerationController& acc, const RaceServices& services)
    : _car(&carModel), _acc(&acc), _services(services) {}

void CarRescueController::update(double timedelta) {
  if (!_car || !_acc) return;
  if (!_acc->isStandingStill()) {
    _helpless = MAX_HELPLESS_TIME;
    return;
  }
  _helpless -= timedelta;
  if (_helpless >= 0) return;
  const double r = std::fabs(std::fmod(_car->chassisAngle(), 2.0 * std::numbers::pi));
  if (r > std::numbers::pi / 2.0 && r < 4.71238898038469) {
    // Refilled with the request, so a car that stays on its roof asks again only after another 2
    // s.
    _helpless = MAX_HELPLESS_TIME;
    _services.request(RaceTransitions::ON_PLAYER_NEEDS_REVIVE);
  }
}
