/*
 * Keeps one process-wide offset between server and device time, and formats millisecond counts as
 * clock text. The formatters share the same steps: cut to whole milliseconds, split by integer
 * division, then pad with zeros.
 */
#include "helper/Helper.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/time/Clock.h"

namespace {
double g_offsetS = 0;

std::string twoDigits(int64_t v) {
  std::string digits = std::to_string(v);
  if (v < 10) digits.insert(digits.begin(), '0');
  return digits;
}

int64_t wholeMs(double ms) {
  // NaN and infinity have no integer value, so they are shown as zero time.
  if (!std::isfinite(ms)) return 0;
  return static_cast<int64_t>(std::trunc(ms));
}
}  // namespace

// With a server time of 1000 s and a device clock at 990 s the offset is 10, so a device clock of
// 995 s later reads as 1005.
void Helper::setServerTime(double serverTimeS) { g_offsetS = serverTimeS - platform::Clock::nowMs() * 0.001; }

double Helper::getTimeInSeconds() { return platform::Clock::nowMs() * 0.001 + g_offsetS; }

double Helper::timeOffset() { return g_offsetS; }

std::string Helper::millisecondsToTimeDisplayMinutesAndSeconds(double ms) {
  int64_t m = wholeMs(ms);
  // The sign is dropped after the division: -61000 ms gives -61 s, then -1 and -1, shown as 01:01.
  int64_t seconds = std::llabs((m / 1000) % 60);
  int64_t minutes = std::llabs(m / 1000 / 60);
  return twoDigits(minutes) + ":" + twoDigits(seconds);
}

std::string Helper::millisecondsToTimeDisplayHoursAndMinutesAndSeconds(double ms) {
  int64_t m = wholeMs(ms);
  std::string sign = m < 0 ? "-" : "";
  m = std::llabs(m);
  int64_t seconds = (m / 1000) % 60;
  int64_t minutes = (m / 1000 / 60) % 60;
  int64_t hours = m / 1000 / 60 / 60;
  return sign + twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(seconds);
}

std::string Helper::millisecondsToTimeDisplayMinutesAndSecondsAndMilliseconds(double ms) {
  int64_t m = std::llabs(wholeMs(ms));
  int64_t minutes = m / 1000 / 60;
  // For 65007 ms: 1 minute leaves 5007, 5 seconds leave 7, and the text is 1:05:007.
  int64_t rest = m - minutes * 60000;
  int64_t seconds = rest / 1000;
  int64_t millis = rest - seconds * 1000;
  std::string mm = std::to_string(millis);
  if (millis < 10) {
    mm = "00" + mm;
  } else if (millis < 100) {
    mm = "0" + mm;
  }
  return std::to_string(minutes) + ":" + twoDigits(seconds) + ":" + mm;
}

std::vector<b2Vec2> Helper::getAsVecVector(const std::vector<Vec2>& points) {
  std::vector<b2Vec2> out;
  out.reserve(points.size());
  for (const Vec2& p : points) out.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y));
  return out;
}
