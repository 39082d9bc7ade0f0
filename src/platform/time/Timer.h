#pragma once
#include <cstdint>
#include <functional>

namespace platform {

// A repeating timer on the platform clock. Ticks are delivered only by
// TimerScheduler::poll(), which the loop calls between frames, never early:
// tick n comes at or after start + n * interval. A tick that is late is not
// repeated; the timer catches up one tick per poll. The tick callback may
// stop, restart or destroy its own timer.
class Timer {
 public:
  // intervalMs is cut to whole milliseconds (at least 1); repeatCount 0
  // means no limit.
  explicit Timer(double intervalMs = 1000, int repeatCount = 0);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void start();  // no effect while running
  void stop();   // stops and resets the phase and the count
  void reset() { stop(); }
  bool running() const { return _running; }
  int currentCount() const { return _count; }

  int interval() const { return _interval; }
  void setInterval(double intervalMs);
  int repeatCount() const { return _repeatCount; }
  void setRepeatCount(int n) { _repeatCount = n; }

  std::function<void()> onTick;
  std::function<void()> onComplete;  // after the last tick of a limited timer

 private:
  friend class TimerScheduler;
  int _interval;
  int _repeatCount;
  int _count = 0;
  bool _running = false;
  std::uint64_t _entry = 0;  // scheduler entry while running
};

using DelayedCallId = std::uint64_t;

// One-shot call after delayMs (cut to whole milliseconds, at least 1).
DelayedCallId delayedCall(double delayMs, std::function<void()> fn);
void cancelDelayedCall(DelayedCallId id);

class TimerScheduler {
 public:
  static TimerScheduler& instance();
  // Fires every timer and delayed call that is due, earliest first (ties in
  // the order they were scheduled).
  void poll();
  // Milliseconds until the next due tick, or a negative value when none.
  double msUntilNext() const;
  std::size_t activeCount() const;
  void clearAll();  // drops every delayed call and stops every timer (tests)

 private:
  friend class Timer;
  friend DelayedCallId delayedCall(double, std::function<void()>);
  friend void cancelDelayedCall(DelayedCallId);
  struct Impl;
  Impl* impl();
  const Impl* impl() const;
};

}  // namespace platform
