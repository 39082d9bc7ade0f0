/*
 * Builds convex hulls and decides whether a polygon may become an engine shape. The checks build
 * on each other: checkCarBody logs what isValidCarBody refuses, which adds a mass centre test to
 * isValidEnginePolygon, which in turn relies on isConvex and signedArea. Geometry is computed in
 * double and narrowed to float in setShape.
 */
#include "model/physics/PolygonHelper.h"

#include <algorithm>
#include <cmath>

#include "core/logging/Logger.h"

namespace {
// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a in
// x-right/y-up axes, zero when the three are in line.
double cross(const Vec2& o, const Vec2& a, const Vec2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
// Squared distance, so callers compare it with a squared limit and need no root.
double dist2(const Vec2& a, const Vec2& b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }
}  // namespace

std::vector<Vec2> PolygonHelper::convexHull(std::vector<Vec2> points) {
  // The chain below needs the points ordered by x, then y.
  std::sort(points.begin(), points.end(),
            [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Merge points the engine would weld.
  std::vector<Vec2> unique;
  for (const Vec2& p : points) {
    bool close = false;
    // Each point is compared with the kept ones only: x = 0, 0.002 and 0.004 on one line keep 0
    // and 0.004.
    for (const Vec2& q : unique) close = close || dist2(p, q) < WELD_DISTANCE * WELD_DISTANCE;
    if (!close) unique.push_back(p);
  }
  if (unique.size() < 3) return unique;
  // Monotone chain; cross > 0 keeps the turn counter-clockwise in x-right/y-up maths,
  // which is the engine's own orientation whatever way the screen shows y.
  std::vector<Vec2> hull(2 * unique.size());
  // k counts the points in use; entries of hull beyond it are leftovers to be overwritten.
  size_t k = 0;
  for (const Vec2& p : unique) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 1e-12) --k;
    hull[k++] = p;
  }
  // Walks back from the second-last point, as the last one already ends the lower chain. The limit
  // t stops the pops from eating into that chain.
  for (size_t i = unique.size() - 1, t = k + 1; i-- > 0;) {
    const Vec2& p = unique[i];
    while (k >= t && cross(hull[k - 2], hull[k - 1], p) <= 1e-12) --k;
    hull[k++] = p;
  }
  // The backward walk ends on the starting point again, so the duplicate is cut. Points (0,0),
  // (1,0), (2,0) leave just the two ends.
  hull.resize(k - 1);
  return hull;
}

double PolygonHelper::signedArea(const std::vector<Vec2>& polygon) {
  double a = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Vec2& p = polygon[i];
    const Vec2& q = polygon[(i + 1) % polygon.size()];
    // Shoelace sum: the square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 = 2, giving an area
    // of 1.
    a += p.x * q.y - q.x * p.y;
  }
  return a / 2;
}

bool PolygonHelper::isConvex(const std::vector<Vec2>& polygon) {
  const size_t n = polygon.size();
  if (n < 3) return false;
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    // The modulo also checks the closing edge from the last point to the first.
    if (dist2(polygon[i], polygon[(i + 1) % n]) < WELD_DISTANCE * WELD_DISTANCE) return false;
    const double c = cross(polygon[i], polygon[(i + 1) % n], polygon[(i + 2) % n]);
    // Three points in line count as not convex, so a vertex in the middle of a straight edge
    // fails.
    if (std::abs(c) <= 1e-12) return false;
    const int s = c > 0 ? 1 : -1;
    if (sign == 0) sign = s;
    if (s != sign) return false;
  }
  // A star-shaped loop turns the same way at every corner but winds twice.
  double turned = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vec2& a = polygon[i];
    const Vec2& b = polygon[(i + 1) % n];
    const Vec2& c = polygon[(i + 2) % n];
    const double a1 = std::atan2(b.y - a.y, b.x - a.x);
    const double a2 = std::atan2(c.y - b.y, c.x - b.x);
    // Brings the turn into -π..π: headings of 3π/4 then -3π/4 differ by -3π/2, which becomes a
    // left turn of π/2.
    double d = a2 - a1;
    while (d > M_PI) d -= 2 * M_PI;
    while (d < -M_PI) d += 2 * M_PI;
    turned += d;
  }
  // One full loop turns 2π; a five-pointed star turns 4π and is refused.
  return std::abs(std::abs(turned) - 2 * M_PI) < 1e-6;
}

bool PolygonHelper::containsPoint(const std::vector<Vec2>& polygon, const Vec2& point) {
  if (polygon.size() < 3) return false;
  // Multiplying by the orientation lets one test serve both windings.
  const double orient = signedArea(polygon) > 0 ? 1 : -1;
  for (size_t i = 0; i < polygon.size(); ++i) {
    // A point exactly on an edge gives 0 and counts as outside.
    if (orient * cross(polygon[i], polygon[(i + 1) % polygon.size()], point) <= 0) return false;
  }
  return true;
}

bool PolygonHelper::isValidEnginePolygon(const std::vector<Vec2>& polygon, std::string* why) {
  auto fail = [&](const std::string& text) {
    if (why) *why = text;
    return false;
  };
  if (polygon.size() < 3) return fail("fewer than 3 vertices");
  if (polygon.size() > static_cast<size_t>(MAX_VERTICES)) {
    return fail(std::to_string(polygon.size()) + " vertices, at most " + std::to_string(MAX_VERTICES));
  }
  // Runs before the geometry so that the reason names the bad number instead of a failed convexity
  // test.
  for (const Vec2& p : polygon) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return fail("a vertex is not a finite number");
  }
  if (!isConvex(polygon)) return fail("not convex");
  if (std::abs(signedArea(polygon)) <= MIN_AREA) return fail("no area");
  return true;
}

bool PolygonHelper::isValidCarBody(const std::vector<Vec2>& polygon, const Vec2& massCenter, std::string* why) {
  if (!isValidEnginePolygon(polygon, why)) return false;
  // The finite test must come first: comparisons with not-a-number are false, so containsPoint
  // would accept such a centre.
  if (!std::isfinite(massCenter.x) || !std::isfinite(massCenter.y) || !containsPoint(polygon, massCenter)) {
    if (why) *why = "mass centre outside the body";
    return false;
  }
  return true;
}

void PolygonHelper::setShape(b2PolygonShape& shape, const std::vector<Vec2>& polygon) {
  b2Vec2 pts[b2_maxPolygonVertices];
  // Caps the count at the size of pts, so a longer list cannot write past the array.
  const size_t n = std::min(polygon.size(), static_cast<size_t>(b2_maxPolygonVertices));
  for (size_t i = 0; i < n; ++i) pts[i].Set(static_cast<float>(polygon[i].x), static_cast<float>(polygon[i].y));
  shape.Set(pts, static_cast<int32>(n));
}

bool PolygonHelper::checkCarBody(const std::string& carId, const std::vector<Vec2>& polygon, const Vec2& massCenter) {
  std::string why;
  if (isValidCarBody(polygon, massCenter, &why)) return true;
  Logger::LogError("car " + carId + ": body polygon refused: " + why);
  return false;
}
