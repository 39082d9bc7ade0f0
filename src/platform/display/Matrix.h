#pragma once
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace platform {

// 2-D affine transform:  x' = a*x + c*y + tx,  y' = b*x + d*y + ty.
struct Matrix {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix identity() { return {}; }
  static Matrix translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static Matrix scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Matrix rotation(float radians);

  Point transform(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Point transform(float x, float y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
  // Bounds of a rectangle after this transform.
  Rectangle transformRect(const Rectangle& r) const;

  // this applied after `first`: (this * first)(p) = this(first(p)).
  Matrix operator*(const Matrix& first) const;
  Matrix inverted() const;

  void translate(float x, float y) {
    tx += x;
    ty += y;
  }                                // append a translation
  void scale(float sx, float sy);  // append a scale
  void rotate(float radians);      // append a rotation
  bool operator==(const Matrix&) const = default;
};

}  // namespace platform
