/*
 * Enlarges and fades a target, then tweens it back and calls the owner. A tween id of 0 means that
 * none is running.
 */
#include "ui/animation/FlyInAnimation.h"

#include "platform/tween/Easing.h"
#include "platform/tween/TweenManager.h"
#include "ui/animation/TweenProps.h"

FlyInAnimation::~FlyInAnimation() { dispose(); }

void FlyInAnimation::start(platform::DisplayObjectPtr target, double duration, std::function<void()> onFinish,
                           double startScaleMul, double targetAlpha) {
  if (_tween) platform::TweenManager::instance().remove(_tween);
  _target = std::move(target);
  _onFinish = std::move(onFinish);
  auto* t = _target.get();
  // The scale is read before it is enlarged because it is the tween's goal: 0.5 with a multiplier
  // of 2 starts at 1 and ends at 0.5.
  const double sx = t->scaleX(), sy = t->scaleY();
  t->setScaleX(static_cast<float>(sx * startScaleMul));
  t->setScaleY(static_cast<float>(sy * startScaleMul));
  t->setAlpha(0.1f);
  platform::Tween tween(t, duration, platform::easing::linear);
  tween.animate(tween_props::scaleX(t, sx))
      .animate(tween_props::scaleY(t, sy))
      .animate(tween_props::alpha(t, targetAlpha));
  tween.onComplete = [this] {
    _tween = 0;
    // With the id cleared and the callback copied, the callback may call start(), which replaces
    // _onFinish.
    auto cb = _onFinish;
    if (cb) cb();
  };
  _tween = platform::TweenManager::instance().add(std::move(tween));
}

void FlyInAnimation::dispose() {
  if (_tween) platform::TweenManager::instance().remove(_tween);
  _tween = 0;
  _onFinish = nullptr;
}
