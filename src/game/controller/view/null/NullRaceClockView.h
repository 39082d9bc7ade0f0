#pragma once
#include "controller/view/IRaceClockView.h"

// Headless race clock: remembers the last time shown and the warning calls.
class NullRaceClockView : public IRaceClockView {
 public:
  void setTime(double timeLeft) override {
    shownTime = timeLeft;
    ++timeUpdates;
  }
  void setVisible(bool visible) override { _visible = visible; }
  bool visible() const override { return _visible; }
  void startWarning(double) override { ++warningsStarted; }
  void stopWarning() override { ++warningsStopped; }

  double shownTime = 0.0;
  int timeUpdates = 0;
  int warningsStarted = 0;
  int warningsStopped = 0;

 private:
  bool _visible = false;
};
