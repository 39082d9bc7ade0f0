#pragma once

class IRaceDisplayObject;

// The race car's display as the simulation drives it: jets, lean, engine
// animation and the tilt with the change of velocity.
class ICarView {
 public:
  virtual ~ICarView() = default;
  virtual void setIsAccellerating(bool on) = 0;
  virtual void setIsBackflipping(bool on) = 0;
  virtual void setIsFrontFlipping(bool on) = 0;
  virtual void setIsSpecialAbility(bool on) = 0;
  virtual void toggleAllTiresDown(bool on) = 0;
  virtual void setEngineRPMPercent(double percent) = 0;
  // velocity and velocityB4 in pixels per frame, carState a CarState value.
  virtual void updateVelocityVisuals(double bodyAngle, double velocityX, double velocityY, double velocityB4X,
                                     double velocityB4Y, int carState) = 0;
  virtual void update(double dt) = 0;
  // The chassis picture, whose x and y are the car's position in track pixels.
  virtual IRaceDisplayObject& bodyView() = 0;
};
