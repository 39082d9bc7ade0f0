#pragma once
#include <limits>
#include <optional>

#include "core/utils/Vec2.h"

// The answer of a nearest-vertex query: a copy of the vertex (none when no
// vertex was searched) and its squared distance (largest real when none).
struct TrackGridResult {
  std::optional<Vec2> vert;
  double distance = std::numeric_limits<double>::max();
};
