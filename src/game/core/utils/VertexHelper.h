#pragma once
#include <vector>

#include "core/utils/Vec2.h"
#include "platform/display/Point.h"

// Turns runs of track vertices (metres) into pixel coordinates relative to
// the run's own minimum, the form in which meshes are placed.
class VertexHelper {
 public:
  // n + 1 entries: (v - m) * 30 for each vertex in order, then m * 30, where
  // m is the smallest x and the smallest y of the run taken separately.
  static std::vector<Vec2> getNormalizedPixelVerts(const std::vector<Vec2>& verts);
  static std::vector<platform::Point> getAsPointArray(const std::vector<Vec2>& verts);
};
