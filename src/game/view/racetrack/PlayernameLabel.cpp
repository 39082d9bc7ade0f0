/*
 * Shows a name in a text box sized once by the constructor and moved as a whole. While a target is
 * followed, update() sets the position anew, so clamping or shifting onto the screen has to come
 * after it in each frame.
 */
#include "view/racetrack/PlayernameLabel.h"

#include <algorithm>

#include "core/utils/ClampToScreenHelper.h"
#include "platform/display/DisplayObjectContainer.h"
#include "ui/TextfieldFactory.h"
#include "ui/UIHooks.h"
#include "view/racetrack/RaceDisplayObject.h"

PlayernameLabel::PlayernameLabel(const std::string& text, double windowWidth, double windowHeight) : _text(text) {
  // A name reads on one line: "1 Rusty Bolt" broke in two in the box of
  // 0.15 W. The box takes the name's width (and a margin) where it needs it.
  auto field = TextfieldFactory::getNormalTexfield(MAX_WIDTH * windowWidth, 0.1 * windowHeight);
  field->setWordWrap(false);
  field->setText(text);
  const double margin = UILayout::LAYOUT_PADDING;
  // The field starts at full width so that the text is measured unwrapped. In a window 1000 wide
  // the box stays between 150 and 400, and a text of 200 gets 200 plus both margins.
  field->setWidth(static_cast<float>(
      std::clamp(field->textBounds().width + 2 * margin, MIN_WIDTH * windowWidth, MAX_WIDTH * windowWidth)));
  field->setHAlign(platform::HAlign::Center);
  field->setVAlign(platform::VAlign::Center);
  field->setTouchable(false);
  // Puts the view's origin at the middle of the box's lower edge, the point that setPosition()
  // moves.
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

// The target is not owned: call follow(nullptr) before it goes.
void PlayernameLabel::update(double) {
  if (_target) setPosition(_target->x(), _target->y() - OFFSET_Y);
}

void PlayernameLabel::clampToGlobalRectangle(const platform::Rectangle& rect) {
  ClampToScreenHelper::clampPositionToGlobalRectangle(*_view, rect);
}

void PlayernameLabel::shiftOnScreen(float dx, float dy) {
  // The stage shift as a shift of the position in the label's parent.
  if (const platform::DisplayObjectContainer* parent = _view->parent()) {
    // Taking the difference of two converted points cancels the parent's offset and keeps its
    // scale and rotation: under a scale of 0.5, a stage shift of 10 becomes 20. Without a parent
    // the shift is used unchanged.
    const platform::Point a = parent->globalToLocal({0, 0});
    const platform::Point b = parent->globalToLocal({dx, dy});
    dx = b.x - a.x;
    dy = b.y - a.y;
  }
  _view->setX(_view->x() + dx);
  _view->setY(_view->y() + dy);
}

void PlayernameLabel::dispose() {
  _target = nullptr;
  _view->removeFromParent();
  _view->removeChildren(0, -1, true);
}
