#include "platform/display/Sprite3D.h"

#include <cmath>

#include "platform/display/Painter.h"

namespace platform {

// Field of view of one radian across the 960-point stage.
Sprite3D::Sprite3D() : _focal(960.0f / (2.0f * std::tan(0.5f))) {}

void Sprite3D::rotationMatrix(float m[9]) const {
  // R = Ry * Rx (tilt first, then turn).
  float cx = std::cos(_rotX), sx = std::sin(_rotX), cy = std::cos(_rotY), sy = std::sin(_rotY);
  const float r[9] = {cy, sy * sx, sy * cx, 0, cx, -sx, -sy, cy * sx, cy * cx};
  for (int i = 0; i < 9; ++i) m[i] = r[i];
}

Point Sprite3D::localToParent(Point p) const {
  if (!projects()) return Sprite::localToParent(p);
  float m[9];
  rotationMatrix(m);
  float lx = p.x - pivotX(), ly = p.y - pivotY();
  float X = m[0] * lx + m[1] * ly, Y = m[3] * lx + m[4] * ly, Z = m[6] * lx + m[7] * ly;
  float k = _focal / std::max(_focal + Z, 1e-3f);
  Matrix outer = transformationMatrix() * Matrix::translation(pivotX(), pivotY());
  return outer.transform(X * k, Y * k);
}

Point Sprite3D::parentToLocal(Point p) const {
  if (!projects()) return Sprite::parentToLocal(p);
  Matrix outer = transformationMatrix() * Matrix::translation(pivotX(), pivotY());
  Point q = outer.inverted().transform(p);
  float m[9];
  rotationMatrix(m);
  // Solve f*(x*u + y*v) = q * (f + x*uz + y*vz) for the point (x, y) on the
  // rotated plane that projects onto q.
  float f = _focal;
  float a11 = f * m[0] - q.x * m[6], a12 = f * m[1] - q.x * m[7];
  float a21 = f * m[3] - q.y * m[6], a22 = f * m[4] - q.y * m[7];
  float det = a11 * a22 - a12 * a21;
  if (std::fabs(det) < 1e-6f) return {pivotX(), pivotY()};
  float bx = q.x * f, by = q.y * f;
  float x = (bx * a22 - a12 * by) / det, y = (a11 * by - a21 * bx) / det;
  return {x + pivotX(), y + pivotY()};
}

void Sprite3D::render(Painter& painter) {
  if (!projects()) {
    Sprite::render(painter);
    return;
  }
  float m[9];
  rotationMatrix(m);
  // The painter's matrix is parent * T * R * S * T(-pivot); project between
  // the pivot shift and the rest.
  painter.state().matrix = painter.state().matrix * Matrix::translation(pivotX(), pivotY());
  painter.pushProjection(m, _focal);
  painter.state().matrix = Matrix::translation(-pivotX(), -pivotY());
  Sprite::render(painter);
  painter.popProjection();
}

}  // namespace platform
