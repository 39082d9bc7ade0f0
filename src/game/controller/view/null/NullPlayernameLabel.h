#pragma once
#include <string>

#include "controller/view/IPlayernameLabel.h"

// Headless name label: follows its target 45 px above it.
class NullPlayernameLabel : public IPlayernameLabel {
 public:
  explicit NullPlayernameLabel(std::string text) : _text(std::move(text)) {}
  void setPosition(double x, double y) override {
    _x = x;
    _y = y;
  }
  double x() const override { return _x; }
  double y() const override { return _y; }
  void setRotation(double) override {}
  double rotation() const override { return 0.0; }
  void setAlpha(double a) override { _alpha = a; }
  double alpha() const override { return _alpha; }
  void setVisible(bool v) override { _visible = v; }
  bool visible() const override { return _visible; }
  StagePoint globalPosition() const override { return {_x, _y}; }
  void fadeOutAndHide(double) override {
    _alpha = 0;
    _visible = false;
  }
  void follow(IRaceDisplayObject* target) override { _target = target; }
  void update(double) override {
    if (_target) setPosition(_target->x(), _target->y() - 45.0);
  }
  const std::string& text() const override { return _text; }
  // Headless there is no screen to keep the label on; the last rectangle is noted.
  void clampToGlobalRectangle(const platform::Rectangle& rect) override { clampRect = rect; }
  platform::Rectangle clampRect;
  // Headless a label is a point where it stands: nothing to keep apart.
  platform::Rectangle screenBox() const override {
    return {static_cast<float>(_x), static_cast<float>(_y), 0.0f, 0.0f};
  }
  void shiftOnScreen(float dx, float dy) override {
    _x += dx;
    _y += dy;
  }
  void dispose() override {
    _target = nullptr;
    disposed = true;
  }
  bool disposed = false;

 private:
  std::string _text;
  IRaceDisplayObject* _target = nullptr;
  double _x = 0, _y = 0, _alpha = 1;
  bool _visible = true;
};
