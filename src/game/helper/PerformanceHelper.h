#pragma once
#include <vector>

#include "core/IUpdateable.h"

// Measures the real frame time during the start lights (the platform's
// millisecond clock, not the fixed step) and lowers the graphics detail
// once, from 0 to 1, when the device is too slow.
class PerformanceHelper : public IUpdateable {
 public:
  static constexpr int MS_PER_FRAME_THRESHOLD = 18;

  explicit PerformanceHelper(int performanceIndex) : _performanceIndex(performanceIndex) {}
  void startRecording();
  // One sample: the clock now minus the last reading (dt is not used).
  void update(double dt) override;
  // The index to use: 1 when it was 0 and the mean frame time is above the
  // threshold, else unchanged. changed() tells whether it moved.
  int applyPerformanceMeasurements();
  bool changed() const { return _changed; }
  double meanFrameTime() const;
  void dispose() { _frameTimes.clear(); }

 private:
  std::vector<double> _frameTimes;
  double _lastTime = 0.0;
  int _performanceIndex;
  bool _changed = false;
};
