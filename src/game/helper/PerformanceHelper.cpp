/*
 * Collects frame times as differences between clock readings and judges their mean. Call
 * startRecording before the first update, since that sample is measured from the reading it takes.
 */
#include "helper/PerformanceHelper.h"

#include <limits>
#include <numeric>

#include "platform/time/Clock.h"

void PerformanceHelper::startRecording() {
  _frameTimes.clear();
  _lastTime = platform::Clock::counterMs();
}

void PerformanceHelper::update(double) {
  const double now = platform::Clock::counterMs();
  _frameTimes.push_back(now - _lastTime);
  _lastTime = now;
}

double PerformanceHelper::meanFrameTime() const {
  if (_frameTimes.empty()) return std::numeric_limits<double>::quiet_NaN();
  return std::accumulate(_frameTimes.begin(), _frameTimes.end(), 0.0) / static_cast<double>(_frameTimes.size());
}

int PerformanceHelper::applyPerformanceMeasurements() {
  const double mean = meanFrameTime();
  _changed = false;
  // Without samples the mean is NaN, the comparison is false and the index stays 0. A second call
  // after a change finds index 1 and reports no change.
  if (_performanceIndex == 0 && mean > MS_PER_FRAME_THRESHOLD) {
    _performanceIndex = 1;
    _changed = true;
  }
  return _performanceIndex;
}
