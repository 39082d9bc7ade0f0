#pragma once
#include <memory>
#include <vector>

#include "ui/KPanel.h"
#include "ui/racelight/CountDown.h"

// A row of 1..5 start lamps that light one a second, with the count-down
// numbers over them. The start-lights state owns the clock: it passes the
// seconds of the sequence so far, and the signal lights what is due, at
// most one step a frame, so a sequence resumed after a pause catches up
// frame by frame.
class RaceLightSignal : public KPanel {
 public:
  // Throws std::invalid_argument "seconds must be 1-5" outside 1..5.
  RaceLightSignal(int seconds, double scaleFac);
  ~RaceLightSignal() override;

  // timePassed: seconds already spent in the sequence (0, or before a pause).
  void start(double timePassed);
  // seconds: the sequence's time so far, from the state's clock.
  void setTime(double seconds);
  void dispose() override;

  int lampsLit() const { return _sPassedI; }
  int numbersLeft() const { return _second; }
  int lampCount() const { return _maxSecond; }
  const std::shared_ptr<CountDown>& countDown() const { return _countDown; }
  bool lampOn(int i) const { return i >= 0 && i < static_cast<int>(_on.size()) && _on[i]->visible(); }

 private:
  void tick();

  int _maxSecond;
  int _second = 0;
  int _sPassedI = 0;
  std::vector<platform::DisplayObjectPtr> _off, _on;
  std::shared_ptr<CountDown> _countDown;
};
