#pragma once

// What the camera moves: the track view (all three layers together) as its
// main layer, the sky and grid as background layers (which take every
// assignment to x and y as a scroll increment).
class ICamLayerContent {
 public:
  virtual ~ICamLayerContent() = default;
  virtual double camX() const = 0;
  virtual void setCamX(double x) = 0;
  virtual double camY() const = 0;
  virtual void setCamY(double y) = 0;
  virtual double camPivotX() const = 0;
  virtual void setCamPivotX(double x) = 0;
  virtual double camPivotY() const = 0;
  virtual void setCamPivotY(double y) = 0;
  virtual void setCamScale(double scale) = 0;
};
