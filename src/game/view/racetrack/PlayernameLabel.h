#pragma once
#include <memory>
#include <string>

#include "controller/view/IPlayernameLabel.h"
#include "platform/display/Sprite.h"
#include "view/racetrack/RaceDisplayObject.h"

// A ghost's name above its car: a centred text box ending 45 units above
// the followed picture, on one line (the box is widened to a longer name,
// up to MAX_WIDTH of the window). Width and height are measured once at
// construction.
class PlayernameLabel : public IPlayernameLabel, public IDisplayBacked {
 public:
  static constexpr double OFFSET_Y = 45.0;
  static constexpr double MIN_WIDTH = 0.15;  // of the window's width
  static constexpr double MAX_WIDTH = 0.4;   // of the window's width

  PlayernameLabel(const std::string& text, double windowWidth, double windowHeight);
  ~PlayernameLabel() override;

  void setPosition(double x, double y) override;
  double x() const override { return _view->x(); }
  double y() const override { return _view->y(); }
  void setRotation(double r) override { _view->setRotation(static_cast<float>(r)); }
  double rotation() const override { return _view->rotation(); }
  void setAlpha(double a) override { _view->setAlpha(static_cast<float>(a)); }
  double alpha() const override { return _view->alpha(); }
  void setVisible(bool v) override { _view->setVisible(v); }
  bool visible() const override { return _view->visible(); }
  StagePoint globalPosition() const override;
  void fadeOutAndHide(double seconds) override;

  void follow(IRaceDisplayObject* target) override { _target = target; }
  void update(double timedelta) override;
  const std::string& text() const override { return _text; }
  void clampToGlobalRectangle(const platform::Rectangle& rect) override;
  platform::Rectangle screenBox() const override { return _view->getBounds(nullptr); }
  void shiftOnScreen(float dx, float dy) override;
  void dispose() override;

  double width() const { return _width; }
  double height() const { return _height; }
  const std::shared_ptr<platform::Sprite>& view() const { return _view; }
  platform::DisplayObjectPtr displayObject() const override { return _view; }

 private:
  std::string _text;
  std::shared_ptr<platform::Sprite> _view = std::make_shared<platform::Sprite>();
  IRaceDisplayObject* _target = nullptr;
  double _width = 0.0, _height = 0.0;
};
