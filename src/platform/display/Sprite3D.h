#pragma once
#include "platform/display/Sprite.h"

namespace platform {

// A container turned in 3-D about its pivot: rotationX tilts about the
// horizontal axis, rotationY about the vertical one (radians), seen through
// a perspective with the eye focalLength points in front of the pivot.
// Bounds, hit tests and point conversion go through the projection.
class Sprite3D : public Sprite {
 public:
  Sprite3D();
  float rotationX() const { return _rotX; }
  void setRotationX(float r) { _rotX = r; }
  float rotationY() const { return _rotY; }
  void setRotationY(float r) { _rotY = r; }
  float focalLength() const { return _focal; }
  void setFocalLength(float f) { _focal = f > 1 ? f : 1; }

  bool projects() const override { return _rotX != 0 || _rotY != 0; }
  Point localToParent(Point p) const override;
  Point parentToLocal(Point p) const override;
  void render(Painter& painter) override;

 private:
  void rotationMatrix(float m[9]) const;
  float _rotX = 0, _rotY = 0;
  float _focal;
};

}  // namespace platform
