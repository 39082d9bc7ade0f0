#pragma once
#include "controller/view/ICamFollow.h"

// A picture in the race's track view as the simulation drives it: position
// in track pixels, rotation in radians, alpha and visibility. The race
// presentation implements it over its display list; tests use plain records.
class IRaceDisplayObject {
 public:
  virtual ~IRaceDisplayObject() = default;
  virtual void setPosition(double x, double y) = 0;
  virtual double x() const = 0;
  virtual double y() const = 0;
  virtual void setRotation(double radians) = 0;
  virtual double rotation() const = 0;
  virtual void setAlpha(double alpha) = 0;
  virtual double alpha() const = 0;
  virtual void setVisible(bool visible) = 0;
  virtual bool visible() const = 0;
  // Stage position of the object's origin through all parent transforms.
  virtual StagePoint globalPosition() const = 0;
  // Starts a linear fade of alpha to 0 over seconds, hiding it at the end.
  virtual void fadeOutAndHide(double seconds) = 0;
};
