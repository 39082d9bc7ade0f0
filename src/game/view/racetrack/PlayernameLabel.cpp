#include "view/racetrack/PlayernameLabel.h"

#include "core/utils/ClampToScreenHelper.h"
#include "ui/TextfieldFactory.h"
#include "view/racetrack/RaceDisplayObject.h"

PlayernameLabel::PlayernameLabel(const std::string& text, double windowWidth, double windowHeight) : _text(text) {
  auto field = TextfieldFactory::getNormalTexfield(0.15 * windowWidth, 0.1 * windowHeight);
  field->setText(text);
  field->setHAlign(platform::HAlign::Center);
  field->setVAlign(platform::VAlign::Center);
  field->setTouchable(false);
  field->setX(static_cast<float>(-field->width() / 2));
  field->setY(static_cast<float>(-0.1 * windowHeight));
  _view->addChild(field);
  _view->setTouchable(false);
  _width = _view->width();
  _height = _view->height();
}

PlayernameLabel::~PlayernameLabel() = default;

void PlayernameLabel::setPosition(double x, double y) {
  _view->setX(static_cast<float>(x));
  _view->setY(static_cast<float>(y));
}

StagePoint PlayernameLabel::globalPosition() const {
  const platform::Point p = _view->localToGlobal({0, 0});
  return {p.x, p.y};
}

void PlayernameLabel::fadeOutAndHide(double seconds) { RaceDisplayObject(_view).fadeOutAndHide(seconds); }

void PlayernameLabel::update(double) {
  if (_target) setPosition(_target->x(), _target->y() - OFFSET_Y);
}

void PlayernameLabel::clampToGlobalRectangle(const platform::Rectangle& rect) {
  ClampToScreenHelper::clampPositionToGlobalRectangle(*_view, rect);
}

void PlayernameLabel::dispose() {
  _target = nullptr;
  _view->removeFromParent();
  _view->removeChildren(0, -1, true);
}
