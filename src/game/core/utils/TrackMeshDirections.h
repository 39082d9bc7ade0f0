#pragma once
#include <vector>

#include "core/utils/Vec2.h"

// Smoothed per-vertex directions of a run of track vertices, and the ground
// normal of a direction.
class TrackMeshDirections {
 public:
  // One direction per vertex of `run` (n >= 2). Only the last two vertices of
  // `before` and the first two of `after` are used; either may be null.
  static std::vector<Vec2> getTrackMeshDirections(const std::vector<Vec2>* before, const std::vector<Vec2>& run,
                                                  const std::vector<Vec2>* after);
  // Unit vector a quarter turn towards the ground: (-dy, dx) / |d|.
  static Vec2 get90DegreeRotation(const Vec2& direction);
};
