#pragma once
#include "core/IDisposable.h"
#include "platform/display/DisplayObject.h"

// Alpha going back and forth between maxAlpha and minAlpha; the first
// darkening lasts interval + alphaOffset.
class FlickerAnimation : public IDisposable {
 public:
  FlickerAnimation(platform::DisplayObjectPtr target, double interval = 1, double minAlpha = 0.5, double maxAlpha = 1,
                   double alphaOffset = 0);
  ~FlickerAnimation() override;
  void dispose() override;

 private:
  void tweenTo(double alpha, double duration);
  platform::DisplayObjectPtr _target;
  double _interval, _min, _max;
  bool _disposed = false;
};
