#pragma once
#include "core/IDisposable.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Rectangle.h"

// Pulls a target back into its valid rectangle: each step removes the
// fraction `damping` of the overshoot on each axis.
class RubberBand : public IDisposable {
 public:
  RubberBand(platform::DisplayObject* target, platform::Rectangle validSpace, double damping = 0.4);
  void update();
  platform::Rectangle& space() { return _space; }
  void dispose() override;

 private:
  platform::DisplayObject* _target;
  platform::Rectangle _space;
  double _damping;
};
