#pragma once
#include <functional>
#include <optional>
#include <vector>

class b2Body;
class AxleData;

// Moves the player's car as a whole: the head-start teleport and the reset
// of a car stuck on its roof. Every moved body is woken, since the engine
// does not wake a sleeping body when it is moved.
class CarPlacement {
 public:
  // y (m, y down) of the track vertex nearest to a wheel at (x, y) (m); none
  // when no track is near it. The wheel's own height matters: on a track
  // that climbs or falls, the surface at an x lies far from the track's top.
  using SurfaceY = std::function<std::optional<double>(double x, double y)>;

  // Places the chassis at (targetX, targetY) with angle 0 and carries every
  // axle body and wheel along with the same rigid move, so the joints stay
  // as they were. Then, if a wheel would sit inside the ground (its bottom
  // below the nearest track vertex), the whole car is lifted until every
  // wheel rests above the surface; a wheel with no track near it is left
  // where the move put it. Velocities are cleared.
  static void headStartTeleport(b2Body& chassis, std::vector<AxleData>& axles, double targetX, double targetY,
                                const SurfaceY& surfaceY);

  // The reset of a stuck car: chassis 4 m up, turned by pi, no angular or
  // linear velocity; wheels and axle bodies are left where they are and the
  // joints pull them along.
  static void reviveReset(b2Body& chassis, std::vector<AxleData>& axles);

  static constexpr double REVIVE_LIFT = 4.0;  // m
};
