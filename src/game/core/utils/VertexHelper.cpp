/*
 * Converts track vertices to scaled offsets from their own corner, and to the platform's float
 * points.
 */
#include "core/utils/VertexHelper.h"

#include <algorithm>

#include "context/PhysicsContext.h"

std::vector<Vec2> VertexHelper::getNormalizedPixelVerts(const std::vector<Vec2>& verts) {
  Vec2 m{999999999999.0, 999999999999.0};
  for (const Vec2& v : verts) {
    m.x = std::min(m.x, v.x);
    m.y = std::min(m.y, v.y);
  }
  const double s = PhysicsContext::WORLD_SCALE;
  std::vector<Vec2> out;
  out.reserve(verts.size() + 1);
  for (const Vec2& v : verts) out.push_back({(v.x - m.x) * s, (v.y - m.y) * s});
  // With a scale of 30, (2, 5) and (4, 3) give (0, 60), (60, 0) and then (60, 90) here, which
  // places the run again.
  out.push_back({m.x * s, m.y * s});
  return out;
}

std::vector<platform::Point> VertexHelper::getAsPointArray(const std::vector<Vec2>& verts) {
  std::vector<platform::Point> out;
  out.reserve(verts.size());
  for (const Vec2& v : verts) out.push_back({static_cast<float>(v.x), static_cast<float>(v.y)});
  return out;
}
