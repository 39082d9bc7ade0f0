/*
 * Ties a display object, its blur filter and a running phase to the update cycle from start to
 * dispose.
 */
#pragma once
#include "core/IDisposable.h"
#include <memory>

#include "core/IUpdateable.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/RadialBlurFilter.h"

// A radial blur whose centre swings on the update cycle.
class RadialBlurAnimation : public IUpdateable, public IDisposable {
 public:
  ~RadialBlurAnimation() override;
  void start(platform::DisplayObjectPtr target, double angle = 2);
  void update(double timeDelta) override;
  void dispose() override;
  // Null before start and again after dispose.
  const std::shared_ptr<platform::RadialBlurFilter>& filter() const { return _filter; }

 private:
  double _phase = 0;
  std::shared_ptr<platform::RadialBlurFilter> _filter;
  platform::DisplayObjectPtr _target;
  bool _registered = false;
};
