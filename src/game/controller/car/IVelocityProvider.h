#pragma once

// The velocity the race camera zooms with (pixels per frame).
class IVelocityProvider {
 public:
  virtual ~IVelocityProvider() = default;
  virtual double velocityX() const = 0;
  virtual double velocityY() const = 0;
};
