/*
 * Checks a part's vertices and offsets against fixed bounds and returns the first failure as
 * readable text, or none if the shape passes. The vertex count comes first, then the two offsets,
 * then each vertex together with the step leading to it.
 */
#include "model/TrackPartGeometry.h"

#include <cmath>
#include <utility>

namespace {
std::string show(const Vec2& v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }

bool finite(const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool within(const Vec2& v, double limit) { return std::abs(v.x) <= limit && std::abs(v.y) <= limit; }
}  // namespace

std::optional<std::string> TrackPartGeometry::whyUnreal(const std::vector<Vec2>& verts, const Vec2& orboffset,
                                                        const Vec2& triggeroffset) {
  if (verts.size() > MAX_VERTS)
    return std::to_string(verts.size()) + " vertices, more than " + std::to_string(MAX_VERTS);
  const std::pair<const char*, const Vec2*> offsets[] = {{"orboffset", &orboffset}, {"triggeroffset", &triggeroffset}};
  for (const auto& [name, offset] : offsets) {
    if (!finite(*offset) || !within(*offset, MAX_OFFSET))
      return std::string(name) + " " + show(*offset) + " out of bounds";
  }
  for (std::size_t i = 0; i < verts.size(); ++i) {
    const Vec2& v = verts[i];
    if (!finite(v) || !within(v, MAX_REACH)) return "vertex " + std::to_string(i) + " " + show(v) + " out of bounds";
    // The first vertex has no step before it.
    if (i == 0) continue;
    // Both ends have passed the checks above, so the length is finite. From (0, 0) to (3, 4) it is
    // 5 and passes; two equal neighbours give 0, below MIN_STEP, and are refused.
    const double step = std::hypot(v.x - verts[i - 1].x, v.y - verts[i - 1].y);
    if (!(step >= MIN_STEP && step <= MAX_STEP)) {
      return "step " + std::to_string(i - 1) + " to " + std::to_string(i) + " is " + std::to_string(step) + " m long";
    }
  }
  return std::nullopt;
}
