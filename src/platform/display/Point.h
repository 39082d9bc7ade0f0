#pragma once
#include <cmath>

namespace platform {

// A position or offset in some display object's coordinate space (points).
struct Point {
  float x = 0;
  float y = 0;

  Point operator+(Point o) const { return {x + o.x, y + o.y}; }
  Point operator-(Point o) const { return {x - o.x, y - o.y}; }
  Point operator*(float s) const { return {x * s, y * s}; }
  bool operator==(const Point&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

}  // namespace platform
