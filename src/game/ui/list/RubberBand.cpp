/*
 * Moves a display object back towards a rectangle by a fixed fraction per update call, so the
 * return slows as it gets closer.
 */
#include "ui/list/RubberBand.h"

#include "core/logging/Logger.h"

RubberBand::RubberBand(platform::DisplayObject* target, platform::Rectangle validSpace, double damping)
    : _target(target), _space(validSpace), _damping(damping) {
  if (!(damping > 0 && damping < 1)) Logger::LogCrash("damping must be between 0-1 excluding 0 and 1");
}

void RubberBand::update() {
  if (!_target) return;
  const double x = _target->x(), y = _target->y(), w = _target->width(), h = _target->height();
  double dx = 0, dy = 0;
  if (x < _space.x) dx = _space.x - x;
  // Overrides the left correction when both edges are outside. With space 0 to 100, a target at 10
  // with width 100 and damping 0.4 moves to 6.
  if (x + w > _space.x + _space.width) dx = (_space.x + _space.width) - (x + w);
  if (y < _space.y) dy = _space.y - y;
  if (y + h > _space.y + _space.height) dy = (_space.y + _space.height) - (y + h);
  _target->setX(static_cast<float>(x + dx * _damping));
  _target->setY(static_cast<float>(y + dy * _damping));
}

void RubberBand::dispose() { _target = nullptr; }
