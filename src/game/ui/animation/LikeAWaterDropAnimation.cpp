/*
 * Repeats a grow-and-fade pulse by chaining tweens: each completion calls cycle(), which snaps the
 * target back to its base state and starts again.
 */
#include "ui/animation/LikeAWaterDropAnimation.h"

#include "platform/tween/TweenManager.h"
#include "ui/animation/TweenProps.h"

// The base scales are read once, before the first pulse; read anew after each one, they would grow
// to 1.5, then 2.25 times.
LikeAWaterDropAnimation::LikeAWaterDropAnimation(platform::DisplayObjectPtr target, double intervalLengthS)
    : _target(std::move(target)),
      _interval(intervalLengthS),
      _baseScaleX(_target->scaleX()),
      _baseScaleY(_target->scaleY()) {
  cycle();
}

LikeAWaterDropAnimation::~LikeAWaterDropAnimation() { dispose(); }

void LikeAWaterDropAnimation::cycle() {
  if (_disposed) return;
  auto* t = _target.get();
  t->setScaleX(static_cast<float>(_baseScaleX));
  t->setScaleY(static_cast<float>(_baseScaleY));
  t->setAlpha(1);
  platform::Tween tween(t, _interval);
  tween.animate(tween_props::scaleX(t, 1.5 * _baseScaleX))
      .animate(tween_props::scaleY(t, 1.5 * _baseScaleY))
      .animate(tween_props::alpha(t, 0.05));
  tween.onComplete = [this] { cycle(); };
  platform::TweenManager::instance().add(std::move(tween));
}

// Stops the pulse where it is; scale and alpha keep their current values.
void LikeAWaterDropAnimation::dispose() {
  if (_disposed) return;
  _disposed = true;
  platform::TweenManager::instance().removeTweens(_target.get());
}
