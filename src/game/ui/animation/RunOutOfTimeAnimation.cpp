/*
 * Runs the effect on tweens alone: the constructor starts the corners' tweens and the first pulse
 * of the clock, and each finished pulse starts the next from its completion callback until the
 * loop flag is cleared. The tweens hold raw pointers to the display objects, and the pulse also
 * one to this object, so dispose removes them before it lets anything go.
 */
#include "ui/animation/RunOutOfTimeAnimation.h"

#include "platform/tween/TweenManager.h"
#include "ui/animation/TweenProps.h"

RunOutOfTimeAnimation::RunOutOfTimeAnimation(platform::DisplayObjectPtr clock,
                                             std::vector<platform::DisplayObjectPtr> corners, double duration)
    : _clock(std::move(clock)), _corners(std::move(corners)) {
  auto& tweens = platform::TweenManager::instance();
  for (const auto& c : _corners) {
    platform::Tween fade(c.get(), duration);
    fade.animate(tween_props::alpha(c.get(), 0.5));
    tweens.add(std::move(fade));
    // A second target key so both tweens of a corner can run side by side.
    platform::Tween grow(reinterpret_cast<const char*>(c.get()) + 1, duration, platform::easing::easeInCubic);
    // The end value is relative to the corner's present size: a scale of 0.5 grows to 0.7.
    grow.animate(tween_props::scaleX(c.get(), c->scaleX() * 1.4));
    grow.animate(tween_props::scaleY(c.get(), c->scaleY() * 1.4));
    tweens.add(std::move(grow));
  }
  if (_clock) {
    // Must be read before the first pulse, which enlarges the clock; read later, the enlarged size
    // would pass for the rest size.
    _restScaleX = _clock->scaleX();
    _restScaleY = _clock->scaleY();
    pulse();
  }
}

RunOutOfTimeAnimation::~RunOutOfTimeAnimation() { dispose(); }

void RunOutOfTimeAnimation::pulse() {
  if (!_loop || !_clock) return;
  platform::DisplayObject* c = _clock.get();
  // Jumps to the enlarged, faint look and tweens back: a rest scale of 0.5 starts at 0.6 and is
  // 0.5 again after a second.
  c->setScaleX(_restScaleX * 1.2f);
  c->setScaleY(_restScaleY * 1.2f);
  c->setAlpha(0.1f);
  platform::Tween t(c, PULSE_SECONDS, platform::easing::linear);
  t.animate(tween_props::scaleX(c, _restScaleX));
  t.animate(tween_props::scaleY(c, _restScaleY));
  t.animate(tween_props::alpha(c, 1));
  t.onComplete = [this] { pulse(); };
  platform::TweenManager::instance().add(std::move(t));
}

void RunOutOfTimeAnimation::stop() {
  _loop = false;
  auto& tweens = platform::TweenManager::instance();
  for (const auto& c : _corners) {
    tweens.removeTweens(c.get());
    // The key must match the one the constructor added the growth under.
    tweens.removeTweens(reinterpret_cast<const char*>(c.get()) + 1);
    c->setVisible(false);
  }
}

void RunOutOfTimeAnimation::dispose() {
  _loop = false;
  // A pulse under way ends at the clock's rest look, so none is left half done.
  if (_clock) {
    // The tween goes first, or its next step would overwrite the rest values set below.
    platform::TweenManager::instance().removeTweens(_clock.get());
    _clock->setScaleX(_restScaleX);
    _clock->setScaleY(_restScaleY);
    _clock->setAlpha(1);
  }
  stop();
  _clock.reset();
  _corners.clear();
}
