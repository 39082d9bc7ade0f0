/*
 * Watches whether the car's pose is still usable and requests GAME_MAIN once when it is not;
 * problem() does the judging, and update() acts on its text and latches _tripped.
 */
#include "controller/car/CarWorldGuard.h"

#include <box2d/box2d.h>

#include <cmath>

#include "core/logging/Logger.h"
#include "core/utils/TrackData.h"
#include "model/car/CarModel.h"
#include "statemachines/race/RaceTransitions.h"

namespace {
bool finiteBody(const b2Body* b) {
  if (!b) return true;
  const b2Vec2 p = b->GetPosition();
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(b->GetAngle());
}
}  // namespace

CarWorldGuard::CarWorldGuard(CarModel& car, const TrackData* track, const RaceServices& services)
    : _car(&car), _services(services) {
  // Bounds that are inverted or not a number are ignored, which leaves only the MAX_WORLD limit.
  if (track && track->min().x <= track->max().x && track->min().y <= track->max().y) {
    _min = track->min();
    _max = track->max();
  }
}

bool CarWorldGuard::poseIsFinite(const CarModel& car) {
  if (!finiteBody(car.carBody())) return false;
  for (const auto& a : car.axleDatas()) {
    if (!finiteBody(a.axleBody()) || !finiteBody(a.tireBody())) return false;
  }
  return true;
}

std::string CarWorldGuard::problem() const {
  if (!_car || !_car->carBody()) return {};
  // This has to come before the range tests: comparisons with NaN are false, so a NaN position
  // would pass as inside.
  if (!poseIsFinite(*_car)) return "the car's pose is no longer a number";
  const b2Vec2 p = _car->carBody()->GetPosition();
  const double x = p.x, y = p.y;
  bool out = std::fabs(x) > MAX_WORLD || std::fabs(y) > MAX_WORLD;
  if (_min && _max) {
    // y grows downwards, so _min is the top left. With _min->x at 0, a car at -99 is still inside
    // and one at -101 is lost.
    out = out || x < _min->x - MARGIN_SIDE || x > _max->x + MARGIN_SIDE || y < _min->y - MARGIN_ABOVE ||
          y > _max->y + MARGIN_BELOW;
  }
  if (out) return "the car left the track's world at (" + std::to_string(x) + ", " + std::to_string(y) + ") m";
  return {};
}

void CarWorldGuard::update(double) {
  if (_tripped) return;
  const std::string why = problem();
  if (why.empty()) return;
  _tripped = true;
  Logger::LogError("race: " + why + "; leaving the race without a result");
  _services.request(RaceTransitions::GAME_MAIN);
}
