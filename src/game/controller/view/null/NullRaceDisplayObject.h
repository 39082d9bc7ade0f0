#pragma once
#include "controller/view/IRaceBodyView.h"

// A picture without a display: it only remembers what it was told. Used for
// headless races; its global position is its track position. As a body view
// it takes the poses the world mirrors onto it.
class NullRaceDisplayObject : public IRaceBodyView {
 public:
  void setPosition(double x, double y) override {
    _x = x;
    _y = y;
  }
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
  void fadeOutAndHide(double) override {
    _alpha = 0.0;
    _visible = false;
    ++fades;
  }

  void setPose(double xPx, double yPx, double rotationRad) override {
    _x = xPx;
    _y = yPx;
    _rotation = rotationRad;
  }
  void releaseView() override {
    _visible = false;
    released = true;
  }

  int fades = 0;
  bool released = false;

 private:
  double _x = 0.0, _y = 0.0, _rotation = 0.0, _alpha = 1.0;
  bool _visible = true;
};
