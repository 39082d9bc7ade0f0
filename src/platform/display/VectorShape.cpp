/*
 * Collects coloured triangles in one vertex list and one index list, which render() hands to the
 * painter in a single call. Each shape ends in drawLine() or fillPolygon(): outlines become one
 * quad per segment, while circles and rectangles become point lists first. Drawing adds to what is
 * already there until clear() empties both lists.
 */
#include "platform/display/VectorShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display/Painter.h"

namespace platform {
namespace {
constexpr size_t kMaxVertices = 65000;  // one 16-bit batch; the painter splits between shapes
// Larger circles get more sides, within limits: radius 40 gives 30, radius 10 is raised to 12 and
// radius 100 is held at 64.
int segmentsFor(float radius) { return std::clamp(static_cast<int>(radius * 0.75f), 12, 64); }
}  // namespace

void VectorShape::clear() {
  _vertices.clear();
  _indices.clear();
}

int VectorShape::vertex(Point p, std::uint32_t color, float alpha) {
  auto a = static_cast<std::uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
  // Reorders 0xRRGGBB so that red is in the lowest byte and alpha in the highest: 0xFF8000 at
  // alpha 1 becomes 0xFF0080FF. The colour is not multiplied by alpha here.
  std::uint32_t c = ((color >> 16) & 0xFF) | (color & 0xFF00) | ((color & 0xFF) << 16) | (a << 24);
  _vertices.push_back({p.x, p.y, 0, 0, c});
  return static_cast<int>(_vertices.size()) - 1;
}

void VectorShape::drawLine(Point a, Point b, float thickness, std::uint32_t color, float alpha) {
  // A shape that would pass the limit is dropped whole; indices are 16 bits wide and would wrap
  // round past 65535.
  if (_vertices.size() + 4 > kMaxVertices) return;
  Point d = b - a;
  float len = d.length();
  // A line of no length has no direction, and the division below would fail.
  if (len <= 0) return;
  // The normal, half the thickness long: from (0, 0) to (10, 0) at thickness 4 it is (0, 2), so
  // the quad spans y from -2 to 2.
  Point n{-d.y / len * thickness / 2, d.x / len * thickness / 2};
  int i0 = vertex(a + n, color, alpha), i1 = vertex(b + n, color, alpha);
  int i2 = vertex(a - n, color, alpha), i3 = vertex(b - n, color, alpha);
  // Two triangles that share the diagonal from i1 to i2.
  for (int i : {i0, i1, i2, i1, i3, i2}) _indices.push_back(static_cast<std::uint16_t>(i));
}

void VectorShape::drawPolyline(const std::vector<Point>& pts, bool closed, float thickness, std::uint32_t color,
                               float alpha) {
  for (size_t i = 0; i + 1 < pts.size(); ++i) drawLine(pts[i], pts[i + 1], thickness, color, alpha);
  // With two points the closing line would only repeat the single segment.
  if (closed && pts.size() > 2) drawLine(pts.back(), pts.front(), thickness, color, alpha);
}

void VectorShape::fillPolygon(const std::vector<Point>& pts, std::uint32_t color, float alpha) {
  if (pts.size() < 3 || _vertices.size() + pts.size() > kMaxVertices) return;
  int first = vertex(pts[0], color, alpha);
  for (size_t i = 1; i < pts.size(); ++i) vertex(pts[i], color, alpha);
  // A fan around the first point: five points give the triangles 0-1-2, 0-2-3 and 0-3-4. It relies
  // on the vertices having been added in one run, so that first + i is point i.
  for (size_t i = 1; i + 1 < pts.size(); ++i) {
    _indices.push_back(static_cast<std::uint16_t>(first));
    _indices.push_back(static_cast<std::uint16_t>(first + static_cast<int>(i)));
    _indices.push_back(static_cast<std::uint16_t>(first + static_cast<int>(i) + 1));
  }
}

void VectorShape::fillCircle(Point c, float r, std::uint32_t color, float alpha) {
  int n = segmentsFor(r);
  std::vector<Point> pts;
  for (int i = 0; i < n; ++i) {
    // i stops short of n, so the first point is not repeated; fillPolygon() and the closed
    // polyline join the ends themselves.
    float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  fillPolygon(pts, color, alpha);
}

void VectorShape::drawCircle(Point c, float r, float thickness, std::uint32_t color, float alpha) {
  int n = segmentsFor(r);
  std::vector<Point> pts;
  for (int i = 0; i < n; ++i) {
    float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  drawPolyline(pts, true, thickness, color, alpha);
}

void VectorShape::fillRect(const Rectangle& r, std::uint32_t color, float alpha) {
  fillPolygon({{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}}, color, alpha);
}

Rectangle VectorShape::localBounds() const {
  if (_vertices.empty()) return {};
  // Starts from a real vertex and not from 0, or a drawing far from the origin would have bounds
  // stretching back to it. Line thickness is included, as the vertices are the outer corners.
  float l = _vertices[0].x, t = _vertices[0].y, r = l, b = t;
  for (const auto& v : _vertices) {
    l = std::min(l, v.x);
    t = std::min(t, v.y);
    r = std::max(r, v.x);
    b = std::max(b, v.y);
  }
  return {l, t, r - l, b - t};
}

void VectorShape::render(Painter& painter) {
  // The lists are not cleared here, so an unchanged drawing can be rendered again.
  painter.drawTriangles(nullptr, TextureSmoothing::Bilinear, _vertices.data(), static_cast<int>(_vertices.size()),
                        _indices.data(), static_cast<int>(_indices.size()), 1);
}

}  // namespace platform
