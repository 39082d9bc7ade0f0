#pragma once
#include <string>
#include <vector>

#include <box2d/b2_math.h>

#include "core/utils/Vec2.h"

// The game's server-corrected clock and the clock-text formatters.
class Helper {
 public:
  // Sets the offset so that getTimeInSeconds() reads serverTimeS right now.
  static void setServerTime(double serverTimeS);
  // Device wall clock (platform::Clock, ms since the epoch) × 0.001 + offset, in seconds.
  static double getTimeInSeconds();
  // The offset in seconds (server clock minus device clock).
  static double timeOffset();

  // mm:ss; minutes unbounded, both parts absolute. ms is cut towards zero first.
  static std::string millisecondsToTimeDisplayMinutesAndSeconds(double ms);
  // hh:mm:ss; hours unbounded. A negative count is shown with a leading "-".
  static std::string millisecondsToTimeDisplayHoursAndMinutesAndSeconds(double ms);
  // m:ss:mmm of the absolute value.
  static std::string millisecondsToTimeDisplayMinutesAndSecondsAndMilliseconds(double ms);

  // Copies each point into a physics vector, in order.
  static std::vector<b2Vec2> getAsVecVector(const std::vector<Vec2>& points);
};
