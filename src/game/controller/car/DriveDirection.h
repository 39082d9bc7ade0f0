#pragma once

// Whether the car travels the way its nose points. The heading of a car is
// its chassis angle + pi/2 (the chassis's own down direction turned to the
// nose), the travel direction the angle of its last movement.
class DriveDirection {
 public:
  // Difference a - b brought into [-pi, pi].
  static double wrapAngleDifference(double a, double b);

  // 1 when the car moves nose first (or stands), -1 when it moves backwards.
  // velocityX/Y is previous position minus current position in pixels, as
  // the drive measures it. The two angles are compared the short way round,
  // so a car pointing straight up that moves nose first is not taken for
  // reversing.
  static int bodyMovingDirection(double chassisAngle, double velocityX, double velocityY);

  // atan2(-x, y) brought into [0, 2pi): (1, 0) gives 3pi/2, (0, 1) gives 0.
  static double rotationRad(double x, double y);

  // Remainder that keeps the sign of its first operand, then +2pi when
  // negative: the angle brought into [0, 2pi).
  static double normalizeAngle(double angle);

  // Beyond this the car counts as moving backwards (radians; not quite pi).
  static constexpr double REVERSE_THRESHOLD = 3.0;
};
