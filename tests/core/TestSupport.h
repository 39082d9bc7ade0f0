/*
 * Scope guards that redirect global platform state, the log sink and the clock, for one test and
 * reset it in their destructors.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/time/Clock.h"
#include "platform/time/Timer.h"

// Captures log lines and runs on virtual time for one test.
class LogCapture {
 public:
  LogCapture() {
    platform::setLogSink([this](platform::LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { platform::setLogSink({}); }
  bool contains(const std::string& text) const {
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  // Counts matching lines, so a line that holds the text twice adds one.
  int count(const std::string& text) const {
    int n = 0;
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) ++n;
    return n;
  }
  std::vector<std::string> lines;
};

class VirtualTime {
 public:
  VirtualTime() {
    platform::TimerScheduler::instance().clearAll();
    platform::Clock::useVirtualTime(true, 100000.0);
  }
  ~VirtualTime() {
    platform::TimerScheduler::instance().clearAll();
    platform::Clock::useVirtualTime(false);
  }
  // Moves the clock in 1 ms steps, polling the timers after each.
  void advance(double ms) {
    for (double t = 0; t < ms; t += 1) {
      platform::Clock::advance(1);
      platform::TimerScheduler::instance().poll();
    }
  }
};
