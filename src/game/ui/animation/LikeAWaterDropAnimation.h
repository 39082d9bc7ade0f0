#pragma once
#include "core/IDisposable.h"
#include <memory>

#include "platform/display/DisplayObject.h"

// An endless pulse: from the target's own scale at full opacity to 1.5
// times the scale at alpha 0.05 in one interval, over and over. Each axis
// keeps its own scale: a target stretched sideways stays so while it grows.
class LikeAWaterDropAnimation : public IDisposable {
 public:
  LikeAWaterDropAnimation(platform::DisplayObjectPtr target, double intervalLengthS);
  ~LikeAWaterDropAnimation() override;
  const platform::DisplayObjectPtr& target() const { return _target; }
  void dispose() override;

 private:
  void cycle();
  platform::DisplayObjectPtr _target;
  double _interval;
  double _baseScaleX, _baseScaleY;
  bool _disposed = false;
};
