#pragma once
#include <cstdint>
#include <memory>

#include "core/utils/Vec2.h"
#include "platform/display/DisplayObject.h"

// One particle of an emitter. Position, alpha and rotation write through to
// the picture; scale is set on the picture by the scale modules.
class ParticleModel {
 public:
  explicit ParticleModel(platform::DisplayObjectPtr gfx) : _gfx(std::move(gfx)) {}

  double x() const { return _x; }
  void setX(double v) {
    _x = v;
    _gfx->setX(static_cast<float>(v));
  }
  double y() const { return _y; }
  void setY(double v) {
    _y = v;
    _gfx->setY(static_cast<float>(v));
  }
  double alpha() const { return _alpha; }
  void setAlpha(double v) {
    _alpha = v;
    _gfx->setAlpha(static_cast<float>(v));
  }
  double rotation() const { return _rotation; }
  void setRotation(double v) {
    _rotation = v;
    _gfx->setRotation(static_cast<float>(v));
  }
  bool visible() const { return _gfx->visible(); }
  void setVisible(bool v) { _gfx->setVisible(v); }

  // Unit direction of flight; one object per particle, changed in place.
  Vec2 direction;
  double speed = 0;        // units per second along direction
  double lifetime = 0;     // seconds left
  double maxLifetime = 0;  // seconds the particle started with
  std::uint32_t color = 0;

  platform::DisplayObject& gfx() const { return *_gfx; }
  const platform::DisplayObjectPtr& gfxPtr() const { return _gfx; }

 private:
  double _x = 0, _y = 0, _alpha = 1, _rotation = 0;
  platform::DisplayObjectPtr _gfx;
};
