#pragma once
// The game thread's between-frame work, run by a test without a frame loop.
#include <chrono>
#include <functional>
#include <thread>

#include "platform/app/Pollers.h"
#include "platform/time/Clock.h"
#include "platform/time/Timer.h"

namespace testsupport {

// Runs the pollers and the timers until done() holds. On virtual time the
// clock jumps ahead to the next timer whenever no outside work (a transfer,
// a statement) is under way, so re-send delays and pings cost no real time;
// while outside work runs it gets real time. realLimitMs guards against a
// test that would wait for ever.
inline bool pumpUntil(const std::function<bool()>& done, double realLimitMs = 10000) {
  auto start = std::chrono::steady_clock::now();
  while (!done()) {
    platform::runPollers();
    platform::TimerScheduler::instance().poll();
    if (done()) break;
    if (platform::Clock::isVirtual() && !platform::outsideWorkBusy()) {
      double next = platform::TimerScheduler::instance().msUntilNext();
      if (next < 0) return done();
      platform::Clock::advance(next);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() > realLimitMs) {
      return false;
    }
  }
  return true;
}

// Runs only the pollers, as the frame loop does, until done() holds or
// timeoutMs of real time have passed: for outside work itself (transfers,
// statements, sound loads), which takes real time.
inline bool pumpPollersUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    platform::runPollers();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Runs the pollers for ms of real time (a transfer that must not complete).
inline void pumpPollersFor(int ms) {
  pumpPollersUntil([] { return false; }, ms);
}

}  // namespace testsupport
