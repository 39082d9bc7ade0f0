/*
 * Lays a part's outline vertex by vertex. Each primitive first passes its count through
 * checkCount(), which also lays the origin, then appends steps from the last vertex.
 */
#include "PartShape.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace trackcatalogue {

int PartShape::checkCount(int count) {
  if (count % SEG != 0) throw std::invalid_argument("Count must be dividable by " + std::to_string(SEG));
  // A first line of 36 lays the origin and 35 steps, still 36 vertices.
  if (_verts.empty()) {
    _verts.push_back({0, 0});
    return count - 1;
  }
  return count;
}

void PartShape::step(double dx, double dy) {
  const Vertex& last = _verts.back();
  _verts.push_back({last.x + dx, last.y + dy});
}

PartShape& PartShape::line(double dx, double dy, int count) {
  count = checkCount(count);
  // The direction must not be (0, 0), as it is divided by its length.
  const double len = std::sqrt(dx * dx + dy * dy);
  const double ux = dx / len, uy = dy / len;
  for (int i = 0; i < count; ++i) step(ux, uy);
  return *this;
}

PartShape& PartShape::arc(int count, double piRange, double piOffset, double amplitudeMod, bool xAbs) {
  count = checkCount(count);
  // An opening count of 0 arrives as -1; leaving here also avoids dividing by zero.
  if (count <= 0) return *this;
  // Offsets from the arc's first vertex are running sums of the steps, so
  // the rounding is the same wherever the arc starts.
  const Vertex base = _verts.back();
  // Each step uses the heading before turning, so 18 steps over 45 degrees end at 42.5.
  const double turn = piRange / count;
  double t = piOffset, sx = 0, sy = 0;
  for (int k = 0; k < count; ++k) {
    double dx = std::cos(t);
    if (xAbs) dx = std::abs(dx);
    sx += dx;
    sy += -std::sin(t) * amplitudeMod;
    _verts.push_back({base.x + sx, base.y + sy});
    t += turn;
  }
  return *this;
}

PartShape& PartShape::spike(int count, double amplitudeMod) {
  count = checkCount(count);
  auto unit = [](double x, double y) {
    const double l = std::sqrt(x * x + y * y);
    return Vertex{x / l, y / l};
  };
  const Vertex up = unit(1, -0.5 * amplitudeMod);
  const Vertex down = unit(1, 0.5 * amplitudeMod);
  for (int k = 0; k < count; ++k) {
    // An opening spike of 6 has 5 steps left: 3 up, 2 down.
    const Vertex& d = static_cast<double>(k) < count / 2.0 ? up : down;
    step(d.x, d.y);
  }
  return *this;
}

}  // namespace trackcatalogue
