#pragma once
#include <chrono>
#include <functional>
#include <thread>

#include "platform/app/Pollers.h"
#include "platform/net/HttpClient.h"
#include "platform/time/Clock.h"
#include "platform/time/Timer.h"

// Runs the game thread's between-frame work until done() holds: HTTP
// completions through the pollers and timers on virtual time, which jumps
// ahead to the next timer whenever no transfer is in flight, so re-send
// delays cost no real time.
inline bool pumpUntil(const std::function<bool()>& done, double realLimitMs = 10000) {
  auto start = std::chrono::steady_clock::now();
  while (!done()) {
    platform::runPollers();
    platform::TimerScheduler::instance().poll();
    if (done()) break;
    if (platform::HttpClient::shared().inFlight() == 0) {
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
