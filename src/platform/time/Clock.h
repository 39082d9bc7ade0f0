#pragma once
#include <cstdint>

namespace platform {

// The process clocks. Tests switch to virtual time, which moves only when
// advance() is called, so timers and tweens run deterministically.
class Clock {
 public:
  // Wall-clock time in milliseconds since the Unix epoch.
  static double nowMs();
  // Monotonic milliseconds since the process started (or since virtual
  // time was switched on).
  static double counterMs();
  // Monotonic real milliseconds since the process started, whatever the
  // mode (frame pacing, real time-outs of outside work).
  static double realCounterMs();

  static void useVirtualTime(bool on, double startWallMs = 1.7e12);
  static bool isVirtual();
  static void advance(double ms);  // virtual time only
};

}  // namespace platform
