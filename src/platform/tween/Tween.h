#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/tween/Easing.h"

namespace platform {

// One numeric property a tween drives. The start value is read through get
// when the tween starts (after its delay), so a tween chained from another
// one's completion starts where the first one ended.
struct TweenProperty {
  std::function<double()> get;
  std::function<void(double)> set;
  double target = 0;

  // A property backed by a plain variable (handy for code that tweens its own
  // fields). The variable must outlive the tween.
  static TweenProperty of(double& value, double target);
};

using TweenId = std::uint64_t;

// A time-based tween of one or more properties of one target. The target is
// only a key: the manager uses it to find and cancel the tweens of an object;
// it is never dereferenced.
class Tween {
 public:
  // duration in seconds; an empty easing means the default curve.
  Tween(const void* target, double duration, Easing easing = {});

  Tween& animate(TweenProperty property);
  Tween& setDelay(double seconds);
  // repeatCount: how many times the tween runs in all (1 = once, 0 = for
  // ever); reverse: every second run goes backwards.
  Tween& setRepeat(int repeatCount, bool reverse = false);

  std::function<void()> onStart;     // once, when the delay has passed
  std::function<void()> onUpdate;    // after every change of the properties
  std::function<void()> onComplete;  // once, after the last run

  // Moves the tween on by seconds. Time beyond a run's end carries over into
  // the next run.
  void advanceTime(double seconds);

  const void* target() const { return _target; }
  double duration() const { return _duration; }
  double delay() const { return _delay; }
  double currentTime() const { return _current; }
  bool isStarted() const { return _started; }
  bool isComplete() const { return _complete; }

 private:
  friend class TweenManager;
  void applyRatio(double ratio);

  const void* _target;
  double _duration;
  Easing _easing;
  std::vector<TweenProperty> _properties;
  std::vector<double> _startValues;
  double _delay = 0;
  double _delayLeft = 0;
  double _current = 0;
  int _repeatCount = 1;
  bool _reverse = false;
  int _cycle = 0;
  bool _started = false;
  bool _complete = false;
  bool _cancelled = false;  // removed from its manager: no more callbacks
};

}  // namespace platform
