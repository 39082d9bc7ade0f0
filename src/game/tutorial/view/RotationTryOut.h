#pragma once
#include <functional>
#include <memory>

#include "ui/KPanel.h"

class IRaceInput;
class STimer;

// A picture of the player's first car that the race controls turn: braking
// turns it clockwise, accelerating counter-clockwise (the other way round
// while the rotation sense is inverted), half a turn a second. Done, once,
// when both ways were held for more than 0.66 pi. Runs on its own 60 Hz
// timer, so it works while the game is paused.
class RotationTryOut : public KPanel {
 public:
  static constexpr double TICK_MS = 1000.0 / 60.0;
  static constexpr double DONE_ANGLE_FACTOR = 0.66;  // of pi, each way

  // The race's input of the moment, or none outside a race.
  static const IRaceInput* raceInput();
  // Read in place of the race's input when set (tests).
  static inline const IRaceInput* inputOverride = nullptr;

  RotationTryOut(double width, double height, std::function<void()> finishCallback);
  ~RotationTryOut() override;
  void dispose() override;

  // One tick of the timer (also for tests).
  void tick();
  double brakeAngle() const { return _brakeAngle; }
  double accelerateAngle() const { return _accelerateAngle; }
  float carRotation() const;

 private:
  std::function<void()> _finish;
  std::shared_ptr<platform::Sprite> _car;
  double _brakeAngle = 0, _accelerateAngle = 0;  // radians, only grow
  std::unique_ptr<STimer> _timer;
  bool _released = false;
};
