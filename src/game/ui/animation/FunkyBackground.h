#pragma once
#include <memory>

#include "core/IUpdateable.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Sprite.h"
#include "platform/display/TiledImage.h"

// A tiled picture sliding sideways by `speed` units per update, slowing by
// speedReductionPerSecond; owners set the tile size through the live rect.
class FunkyBackground : public platform::Sprite, public IUpdateable {
 public:
  explicit FunkyBackground(std::shared_ptr<platform::TiledImage> img);
  ~FunkyBackground() override;
  double speed() const { return _speed; }
  void setSpeed(double s) { _speed = s; }
  double speedReductionPerSecond() const { return _reduction; }
  void setSpeedReductionPerSecond(double r) { _reduction = r; }
  platform::Rectangle& rect() { return _rect; }
  void update(double timeDelta) override;
  void dispose() override;

 private:
  std::shared_ptr<platform::TiledImage> _img;
  platform::Rectangle _rect;
  double _speed = 30, _reduction = 0;
  bool _registered = false;
};
