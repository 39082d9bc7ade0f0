#pragma once

// The drive state of the player's car for one frame: what the player asks
// for, combined with the direction of travel, gives accelerating, reversing,
// braking or nothing.
class CarState {
 public:
  static constexpr int NOTHING = 0;
  static constexpr int ACCELLERATING = 1;
  static constexpr int REVERSING = 2;
  static constexpr int BRAKE = 3;

  // Below this speed (pixels per frame) the car counts as standing still.
  static constexpr double STANDING_STILL_SPEED = 1.5;

  void accellerateThisFrame() { _desired = ACCELLERATING; }
  void reversingThisFrame() { _desired = REVERSING; }

  // velocityX/Y: the car's movement over the last frame in pixels;
  // bodyMovingDirection: 1 nose first, -1 backwards.
  void update(double velocityX, double velocityY, int bodyMovingDirection);
  void resetOnFrameEnd() { _desired = NOTHING; }

  int currentState() const { return _current; }
  int beforeState() const { return _before; }
  int desiredState() const { return _desired; }
  bool isStandingStill() const { return _standingStill; }
  int bodyMovingDirection() const { return _direction; }
  double velocityLength() const { return _velocityLength; }

 private:
  int _current = NOTHING;
  int _before = NOTHING;
  int _desired = NOTHING;
  bool _standingStill = false;
  int _direction = 0;
  double _velocityLength = 0.0;
};
