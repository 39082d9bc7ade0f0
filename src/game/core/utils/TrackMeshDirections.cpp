/*
 * Blends neighbouring step vectors into one direction per vertex, borrowing the adjoining runs'
 * end steps so that the mesh bends smoothly across a seam, and turns such a direction into a
 * normal.
 */
#include "core/utils/TrackMeshDirections.h"

#include <cmath>

#include "core/utils/MathHelper.h"

namespace {
Vec2 sub(const Vec2& a, const Vec2& b) { return {a.x - b.x, a.y - b.y}; }
Vec2 normalised(const Vec2& v) {
  const double l = std::sqrt(v.x * v.x + v.y * v.y);
  // A zero vector, as from two equal vertices, is returned unchanged to avoid dividing by zero.
  return l == 0 ? v : Vec2{v.x / l, v.y / l};
}
}  // namespace

std::vector<Vec2> TrackMeshDirections::getTrackMeshDirections(const std::vector<Vec2>* before,
                                                              const std::vector<Vec2>& run,
                                                              const std::vector<Vec2>* after) {
  const size_t n = run.size();
  std::vector<Vec2> out(n);
  if (n < 2) return out;
  if (before && before->size() >= 2) {
    const Vec2& b0 = (*before)[before->size() - 2];
    const Vec2& b1 = (*before)[before->size() - 1];
    const Vec2 s1 = sub(b1, b0), s2 = sub(run[1], run[0]);
    out[0] = normalised({s1.x + s2.x, s1.y + s2.y});
  } else {
    out[0] = {1, 0};
  }
  Vec2 d = out[0];
  // Each inner vertex adds the step in, the step out and the previous unit result, so the run must
  // be walked front to back; longer steps weigh more.
  for (size_t k = 0; k + 2 < n; ++k) {
    const Vec2 in = sub(run[k + 1], run[k]), outStep = sub(run[k + 2], run[k + 1]);
    out[k + 1] = normalised({in.x + outStep.x + d.x, in.y + outStep.y + d.y});
    d = out[k + 1];
  }
  const Vec2 last = sub(run[n - 1], run[n - 2]);
  if (after && after->size() >= 2) {
    const Vec2 a = sub((*after)[1], (*after)[0]);
    out[n - 1] = normalised({last.x + a.x, last.y + a.y});
  } else {
    // This entry keeps the raw step length, unlike the others.
    out[n - 1] = last;
  }
  return out;
}

Vec2 TrackMeshDirections::get90DegreeRotation(const Vec2& direction) {
  // Cosine and sine give unit length whatever the input's length.
  const double a = MathHelper::getRotationRad(direction) + M_PI;
  return {std::cos(a), std::sin(a)};
}
