#pragma once

// A point on the stage (stage units, y down).
struct StagePoint {
  double x = 0.0;
  double y = 0.0;
};

// What the race camera follows: the player's car, a ghost, or the replay's
// glide point. x and y are track pixels (their change between updates drives
// the parallax backgrounds); globalPosition is the stage point the camera
// eases onto its screen target.
class ICamFollow {
 public:
  virtual ~ICamFollow() = default;
  virtual double x() const = 0;
  virtual double y() const = 0;
  virtual StagePoint globalPosition() const = 0;
  virtual double width() const = 0;
  virtual double height() const = 0;
};
