/*
 * Puts a blur filter on a display object and swings the filter's centre along a sine wave on the
 * update cycle until dispose takes both away.
 */
#include "ui/animation/RadialBlurAnimation.h"

#include <cmath>

#include "ui/animation/UpdateSlot.h"

RadialBlurAnimation::~RadialBlurAnimation() { dispose(); }

void RadialBlurAnimation::start(platform::DisplayObjectPtr target, double angle) {
  _target = std::move(target);
  _filter = std::make_shared<platform::RadialBlurFilter>(0.0f, 0.0f, static_cast<float>(angle), 6.0f, 1.0f);
  _target->setFilter(_filter);
  // A repeated start must not join the update cycle a second time.
  if (!_registered) {
    update_slot::join(this);
    _registered = true;
  }
}

void RadialBlurAnimation::update(double) {
  // The step is per call, not per second: a full swing takes 2π / 0.064, about 98 updates.
  _phase += 0.064;
  if (!_filter) return;
  _filter->centerX = static_cast<float>(std::sin(_phase));
  _filter->centerY = static_cast<float>(0.5 * std::sin(_phase));
}

void RadialBlurAnimation::dispose() {
  if (_registered) {
    update_slot::leave(this);
    _registered = false;
  }
  // A different filter set on the target in the meantime is left in place.
  if (_target && _target->filter() == _filter) _target->setFilter(nullptr);
  if (_filter) _filter->dispose();
  _filter.reset();
  _target.reset();
}
