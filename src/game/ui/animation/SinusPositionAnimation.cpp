/*
 * Takes the target's position at construction as the base and, once start has joined the update
 * cycle, swings the target from there along the translation. The target is a raw pointer and must
 * live until dispose.
 */
#include "ui/animation/SinusPositionAnimation.h"

#include <cmath>

#include "ui/animation/UpdateSlot.h"

SinusPositionAnimation::SinusPositionAnimation(platform::DisplayObject* target, platform::Point translation,
                                               double timeOffset, double speed)
    : _target(target), _base{target->x(), target->y()}, _translation(translation), _time(timeOffset), _speed(speed) {}

SinusPositionAnimation::~SinusPositionAnimation() { dispose(); }

void SinusPositionAnimation::start() {
  if (_registered) return;
  update_slot::join(this);
  _registered = true;
}

void SinusPositionAnimation::update(double timeDelta) {
  _time += timeDelta;
  if (!_target) return;
  // The absolute value folds the negative half wave up, so the target never passes the base on the
  // far side: f is 1 at time × speed = π/2, 0 at π and 1 again at 3π/2.
  const double f = std::fabs(std::sin(_time * _speed));
  _target->setPosition(static_cast<float>(_base.x + _translation.x * f),
                       static_cast<float>(_base.y + _translation.y * f));
}

void SinusPositionAnimation::dispose() {
  if (_registered) update_slot::leave(this);
  _registered = false;
  _target = nullptr;
}
