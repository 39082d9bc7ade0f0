/*
 * Serves wall-clock and elapsed time from one shared state that can switch from the system's
 * clocks to a counter moved by hand. In virtual mode nowMs and counterMs both derive from that
 * counter and so move in step, while realCounterMs keeps reading the steady clock.
 */
#include "platform/time/Clock.h"

#include <chrono>

namespace platform {
namespace {
struct ClockState {
  bool virtualTime = false;
  double virtualCounter = 0;
  double virtualWallStart = 0;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();
};
ClockState& state() {
  static ClockState s;
  return s;
}
}  // namespace

double Clock::nowMs() {
  ClockState& s = state();
  if (s.virtualTime) return s.virtualWallStart + s.virtualCounter;
  using namespace std::chrono;
  return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

double Clock::counterMs() {
  ClockState& s = state();
  if (s.virtualTime) return s.virtualCounter;
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now() - s.start).count();
}

double Clock::realCounterMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now() - state().processStart).count();
}

// Switching on or off restarts counterMs near zero, so due times computed from it earlier no
// longer fit. processStart stays untouched, which keeps realCounterMs continuous.
void Clock::useVirtualTime(bool on, double startWallMs) {
  ClockState& s = state();
  s.virtualTime = on;
  s.virtualCounter = 0;
  s.virtualWallStart = startWallMs;
  s.start = std::chrono::steady_clock::now();
}

bool Clock::isVirtual() { return state().virtualTime; }

void Clock::advance(double ms) {
  ClockState& s = state();
  // Zero, negative and NaN steps are ignored, so virtual time can't run backwards.
  if (s.virtualTime && ms > 0) s.virtualCounter += ms;
}

}  // namespace platform
