#pragma once
#include <optional>
#include <string>

#include "controller/RaceServices.h"
#include "core/IUpdateable.h"
#include "core/utils/Vec2.h"

class CarModel;
class TrackData;

// Ends a race whose car the simulation has lost: a pose that is no longer a
// number (nothing computed from it may be sent as a result) or a car far
// outside the track's world, which no finish, time-out or revive would ever
// end. Either leaves the race with a log line, as giving up does.
class CarWorldGuard : public IUpdateable {
 public:
  // How far the car may be from the track's outline (m, y down).
  static constexpr double MARGIN_SIDE = 100.0;    // before the start, after the finish
  static constexpr double MARGIN_ABOVE = 1000.0;  // above the highest track point
  static constexpr double MARGIN_BELOW = 200.0;   // below the lowest
  static constexpr double MAX_WORLD = 100000.0;   // either way, with no track

  CarWorldGuard(CarModel& car, const TrackData* track, const RaceServices& services);
  void update(double timedelta) override;
  void dispose() { _car = nullptr; }

  // Chassis, axle bodies and wheels all at finite positions and angles.
  static bool poseIsFinite(const CarModel& car);
  // Why the car counts as lost, or empty.
  std::string problem() const;
  bool tripped() const { return _tripped; }

 private:
  CarModel* _car;
  std::optional<Vec2> _min, _max;  // the track's outline (m)
  RaceServices _services;
  bool _tripped = false;
};
