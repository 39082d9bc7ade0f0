#pragma once
#include "core/IDisposable.h"
#include <functional>

#include "platform/display/DisplayObject.h"
#include "platform/tween/Tween.h"

// Blows a target up by startScaleMul at alpha 0.1 and brings it linearly
// back to its scale and targetAlpha.
class FlyInAnimation : public IDisposable {
 public:
  ~FlyInAnimation() override;
  void start(platform::DisplayObjectPtr target, double duration, std::function<void()> onFinish,
             double startScaleMul = 2, double targetAlpha = 1);
  // Stops the running tween and drops the callback: it never runs afterwards.
  void dispose() override;

 private:
  platform::DisplayObjectPtr _target;
  platform::TweenId _tween = 0;
  std::function<void()> _onFinish;
};
