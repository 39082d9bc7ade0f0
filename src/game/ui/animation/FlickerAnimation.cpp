/*
 * Swings a target's alpha between two bounds by chaining tweens: when one completes, it starts the
 * next towards the other bound, until dispose() removes them and restores full opacity.
 */
#include "ui/animation/FlickerAnimation.h"

#include "platform/tween/TweenManager.h"
#include "ui/animation/TweenProps.h"

FlickerAnimation::FlickerAnimation(platform::DisplayObjectPtr target, double interval, double minAlpha, double maxAlpha,
                                   double alphaOffset)
    : _target(std::move(target)), _interval(interval), _min(minAlpha), _max(maxAlpha) {
  _target->setAlpha(static_cast<float>(_max));
  tweenTo(_min, _interval + alphaOffset);
}

FlickerAnimation::~FlickerAnimation() { dispose(); }

void FlickerAnimation::tweenTo(double alpha, double duration) {
  if (_disposed) return;
  platform::Tween tween(_target.get(), duration);
  tween.animate(tween_props::alpha(_target.get(), alpha));
  // The exact comparison works because alpha is always passed as _min or _max itself.
  const double next = alpha == _min ? _max : _min;
  tween.onComplete = [this, next] { tweenTo(next, _interval); };
  platform::TweenManager::instance().add(std::move(tween));
}

void FlickerAnimation::dispose() {
  if (_disposed) return;
  _disposed = true;
  // The pending tween's callback captures this, so it must be gone before the object is.
  platform::TweenManager::instance().removeTweens(_target.get());
  _target->setAlpha(1);
}
