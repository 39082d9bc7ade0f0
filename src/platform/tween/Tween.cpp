/*
 * Moves numeric properties from their values at the start to their targets, with a delay, repeats
 * and optional backward runs. advanceTime spends the given seconds on the delay first and then run
 * by run, while applyRatio writes the eased values of the current run. Callbacks may get the tween
 * cancelled, so _cancelled is checked again after onStart and onUpdate.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

namespace platform {
namespace {
// Sums of frame steps rarely hit a duration exactly (ten steps of 0.1 s make
// 0.9999999999999999 s); a run counts as ended within this margin.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

TweenProperty TweenProperty::of(double& value, double target) {
  double* p = &value;
  return TweenProperty{[p] { return *p; }, [p](double v) { *p = v; }, target};
}

Tween::Tween(const void* target, double duration, Easing easing)
    : _target(target), _duration(std::max(0.0, duration)), _easing(std::move(easing)) {
  if (!_easing) _easing = easing::defaultEasing;
}

Tween& Tween::animate(TweenProperty property) {
  _properties.push_back(std::move(property));
  return *this;
}

Tween& Tween::setDelay(double seconds) {
  _delay = std::max(0.0, seconds);
  // Before the start this begins the wait afresh, even if part of it has passed; afterwards the
  // new delay is only recorded.
  if (!_started) _delayLeft = _delay;
  return *this;
}

Tween& Tween::setRepeat(int repeatCount, bool reverse) {
  _repeatCount = std::max(0, repeatCount);
  _reverse = reverse;
  return *this;
}

void Tween::applyRatio(double ratio) {
  // Runs count from 0, so the odd ones go backwards.
  bool backwards = _reverse && (_cycle % 2 == 1);
  double eased = _easing(backwards ? 1.0 - ratio : ratio);
  for (std::size_t i = 0; i < _properties.size(); ++i) {
    const TweenProperty& p = _properties[i];
    if (!p.set) continue;
    double start = _startValues[i];
    p.set(start + (p.target - start) * eased);
  }
}

void Tween::advanceTime(double seconds) {
  // The negated comparison turns away NaN as well as negative time.
  if (_complete || _cancelled || !(seconds >= 0)) return;
  double left = seconds;
  if (_delayLeft > 0) {
    if (left < _delayLeft) {
      _delayLeft -= left;
      return;
    }
    left -= _delayLeft;
    _delayLeft = 0;
  }
  for (;;) {
    if (!_started) {
      _started = true;
      _startValues.clear();
      // Read once and kept for the later runs, so repeats don't drift. Entry i belongs to property
      // i.
      for (const TweenProperty& p : _properties) _startValues.push_back(p.get ? p.get() : 0.0);
      if (onStart) onStart();
      if (_cancelled) return;
    }
    // With a duration of 1, two runs and 2.5 seconds, the steps are 1 and 1; the 0.5 left after
    // the last run is dropped.
    double step = std::min(left, _duration - _current);
    _current += step;
    left -= step;
    bool runEnded = _duration - _current <= kTimeEpsilon;
    if (runEnded) _current = _duration;
    applyRatio(_duration > 0 ? _current / _duration : 1.0);
    if (onUpdate) onUpdate();
    if (_cancelled || !runEnded) return;

    ++_cycle;
    if (_repeatCount == 0 || _cycle < _repeatCount) {
      // The properties keep the finished run's end values until the next step writes them.
      _current = 0;
      // A zero-length endless tween would spin here for ever; it runs once a call.
      if (left <= kTimeEpsilon || _duration <= 0) return;
      continue;
    }
    _complete = true;
    if (onComplete) onComplete();
    return;
  }
}

}  // namespace platform
