/*
 * Counts the duration down on the update cycle and shifts the target by a fresh random offset per
 * update, measured from the position that start recorded. The target is a raw pointer that dispose
 * still writes to after the shake has ended, so it must live until then.
 */
#include "ui/animation/ShakeAnimation.h"

#include "ui/animation/UpdateSlot.h"

ShakeAnimation::~ShakeAnimation() { dispose(); }

void ShakeAnimation::start(platform::DisplayObject* target, double duration, double strength,
                           std::function<void()> onFinish) {
  _target = target;
  _restX = target->x();
  _restY = target->y();
  _hasRest = true;
  _timeLeft = _total = duration;
  _strength = strength;
  _onFinish = std::move(onFinish);
  if (!_running) {
    _running = true;
    update_slot::join(this);
  }
}

void ShakeAnimation::update(double timeDelta) {
  _timeLeft -= timeDelta;
  if (_timeLeft > 0) {
    const double p = 1 - _timeLeft / _total;
    // With strength 10 over 2 s, half a second before the end p is 0.75 and a is 7.5, so each axis
    // strays by at most 3.75 either way.
    const double a = _strength * p;
    _target->setPosition(static_cast<float>(_restX + a / 2 - a * update_slot::random01()),
                         static_cast<float>(_restY + a / 2 - a * update_slot::random01()));
    return;
  }
  // Leaving the cycle comes before the callback, so that a start made inside it joins again.
  _running = false;
  update_slot::leave(this);
  _target->setPosition(_restX, _restY);
  auto cb = _onFinish;  // the callback may start or dispose this shake
  if (cb) cb();
}

void ShakeAnimation::dispose() {
  if (_target && _hasRest) _target->setPosition(_restX, _restY);
  if (_running) update_slot::leave(this);
  _running = false;
  _target = nullptr;
  _hasRest = false;
  _onFinish = nullptr;
}
