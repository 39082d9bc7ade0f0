#pragma once
#include "controller/view/IRaceDisplayObject.h"

// A picture without a display: it only remembers what it was told. Used for
// headless races, and its global position is its track position.
class NullRaceDisplayObject : public IRaceDisplayObject {
 public:
  void setPosition(double x, double y) override { _x = x; _y = y; }
  double x() const override { return _x; }
  double y() const override { return _y; }
  void setRotation(double radians) override { _rotation = radians; }
  double rotation() const override { return _rotation; }
  void setAlpha(double alpha) override { _alpha = alpha; }
  double alpha() const override { return _alpha; }
  void setVisible(bool visible) override { _visible = visible; }
  bool visible() const override { return _visible; }
  StagePoint globalPosition() const override { return {_x, _y}; }
  // No tweens headless: the fade ends at once.
  void fadeOutAndHide(double) override { _alpha = 0.0; _visible = false; ++fades; }

  int fades = 0;

 private:
  double _x = 0.0, _y = 0.0, _rotation = 0.0, _alpha = 1.0;
  bool _visible = true;
};
