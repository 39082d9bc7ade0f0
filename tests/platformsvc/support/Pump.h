#pragma once
#include <chrono>
#include <functional>
#include <thread>

#include "platform/app/Pollers.h"

// Runs the pollers like the frame loop does until done() holds or timeoutMs
// of real time have passed; returns done().
inline bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    platform::runPollers();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Runs the pollers for ms of real time.
inline void pumpFor(int ms) {
  pumpUntil([] { return false; }, ms);
}
