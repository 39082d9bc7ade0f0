#pragma once
#include "core/IDisposable.h"
#include "core/IUpdateable.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Point.h"

// Moves a target from its base position along a translation and back:
// position = base + translation × |sin(time × speed)|.
class SinusPositionAnimation : public IUpdateable, public IDisposable {
 public:
  SinusPositionAnimation(platform::DisplayObject* target, platform::Point translation, double timeOffset = 0,
                         double speed = 1);
  ~SinusPositionAnimation() override;
  void start();
  void update(double timeDelta) override;
  void dispose() override;

 private:
  platform::DisplayObject* _target;
  platform::Point _base, _translation;
  double _time, _speed;
  bool _registered = false;
};
