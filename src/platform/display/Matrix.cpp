/*
 * Implements the affine transform's heavier operations; scale and rotate build on the product,
 * putting the new step after the existing transform.
 */
#include "platform/display/Matrix.h"

#include <algorithm>
#include <cmath>

namespace platform {

Matrix Matrix::rotation(float radians) {
  float cs = std::cos(radians), sn = std::sin(radians);
  return {cs, sn, -sn, cs, 0, 0};
}

Rectangle Matrix::transformRect(const Rectangle& r) const {
  // All four corners are needed because rotation can make any of them extreme: {0, 0, 10, 5}
  // turned by 90 degrees becomes about {-5, 0, 5, 10}.
  Point p[4] = {transform(r.x, r.y), transform(r.right(), r.y), transform(r.x, r.bottom()),
                transform(r.right(), r.bottom())};
  float l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
  for (const Point& q : p) {
    l = std::min(l, q.x);
    t = std::min(t, q.y);
    rr = std::max(rr, q.x);
    bb = std::max(bb, q.y);
  }
  return {l, t, rr - l, bb - t};
}

Matrix Matrix::operator*(const Matrix& m) const {
  return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
          b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

Matrix Matrix::inverted() const {
  float det = a * d - b * c;
  // A zero determinant has no inverse; this result maps every point to (-tx, -ty) and avoids
  // dividing by zero.
  if (det == 0) return {0, 0, 0, 0, -tx, -ty};
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

void Matrix::scale(float sx, float sy) { *this = scaling(sx, sy) * *this; }

void Matrix::rotate(float radians) { *this = rotation(radians) * *this; }

}  // namespace platform
