#pragma once

namespace platform {

class AnimationClock;

// Something a clock moves forward. Leaving the clock happens on destruction.
class Animatable {
 public:
  Animatable() = default;
  Animatable(const Animatable&) = delete;
  Animatable& operator=(const Animatable&) = delete;
  virtual ~Animatable();
  virtual void advanceTime(double seconds) = 0;
  AnimationClock* clock() const { return _clock; }

 private:
  friend class AnimationClock;
  AnimationClock* _clock = nullptr;
};

}  // namespace platform
