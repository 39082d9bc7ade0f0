/*
 * Redraws a target's visibility at random on each update, with odds that fall as time runs out,
 * then leaves the update slot and calls back. The target keeps the last visibility drawn.
 */
#include "ui/animation/NeonlightFlickerAnimation.h"

#include "ui/animation/UpdateSlot.h"

NeonlightFlickerAnimation::NeonlightFlickerAnimation(platform::DisplayObject* target, std::function<void()> onFinished)
    : _target(target), _onFinished(std::move(onFinished)) {}

NeonlightFlickerAnimation::~NeonlightFlickerAnimation() { dispose(); }

void NeonlightFlickerAnimation::start(double duration) {
  _timeLeft = _total = duration;
  if (!_running) {
    _running = true;
    update_slot::join(this);
  }
}

void NeonlightFlickerAnimation::update(double timeDelta) {
  if (_timeLeft <= 0) {
    update_slot::leave(this);
    _running = false;
    auto cb = _onFinished;
    if (cb) cb();
    return;
  }
  // With 3 of 4 s left the target shows for draws below 0.75, with 1 s left below 0.25.
  if (_target) _target->setVisible(_total > 0 && _timeLeft / _total > update_slot::random01());
  _timeLeft -= timeDelta;
}

void NeonlightFlickerAnimation::dispose() {
  if (_running) update_slot::leave(this);
  _running = false;
  _target = nullptr;
  _onFinished = nullptr;
}
