#pragma once
#include <cstddef>
#include <functional>
#include <memory>

#include "platform/tween/Tween.h"

namespace platform {

// Runs every tween and delayed call of the game. Its clock is real time: the
// frame loop calls advance() with the real seconds since the last frame, also
// while the game's update cycle is paused.
//
// Callbacks run inside advance() and may add tweens (a new tween on the same
// target chained from a completion), remove tweens or cancel delayed calls;
// anything added during advance() first moves on the next call.
class TweenManager {
 public:
  static TweenManager& instance();

  TweenId add(Tween tween);
  TweenId add(std::shared_ptr<Tween> tween);
  // Calls fn once after seconds. target (may be null) lets the call be
  // cancelled together with everything else of that object.
  TweenId delayedCall(double seconds, std::function<void()> fn, const void* target = nullptr);

  // Removes one tween or delayed call; false when it is no longer there.
  bool remove(TweenId id);
  // Stops every tween of target (no completion callbacks follow).
  void removeTweens(const void* target);
  void removeDelayedCalls(const void* target);
  // Both of the above.
  void removeAll(const void* target);
  bool containsTweens(const void* target) const;
  bool containsDelayedCalls(const void* target) const;
  bool contains(TweenId id) const;

  void advance(double seconds);
  std::size_t count() const;  // tweens and delayed calls still to run
  void clear();               // drops everything (tests, shutdown)

  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

 private:
  TweenManager();
  ~TweenManager();
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace platform
