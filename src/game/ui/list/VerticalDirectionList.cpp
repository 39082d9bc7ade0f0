/*
 * Places elements side by side along x and limits how far the row can scroll. Adding an element
 * redoes the layout and the rubber band's space, which update() then uses to pull the row back.
 */
#include "ui/list/VerticalDirectionList.h"

#include <algorithm>

VerticalDirectionList::VerticalDirectionList(double width, double height, std::string valign, double gap,
                                             bool localPress)
    : HorizontalDirectionList(width, height, std::move(valign), gap, localPress, std::make_shared<platform::Sprite>()) {
}

void VerticalDirectionList::onMoveContainer(double dx, double) {
  _elementContainer->setX(static_cast<float>(_elementContainer->x() + dx));
}

double VerticalDirectionList::getVForLayout(const platform::DisplayObject& element) const {
  const double H = height();
  if (_align == "top") return 0;
  if (_align == "center") return (H - element.height()) * 0.5;
  // Any alignment other than "top" or "center" ends up at the bottom.
  return H - element.height();
}

double VerticalDirectionList::layoutAllElements() {
  double x = 0, length = 0;
  for (std::size_t i = 0; i < _elements.size(); ++i) {
    auto& e = _elements[i];
    // The gap goes only between elements: widths 100 and 50 with gap 5 give positions 0 and 105
    // and length 155.
    if (i > 0) x += _gap;
    e->setPosition(static_cast<float>(x), static_cast<float>(getVForLayout(*e)));
    length = x + e->width();
    x = length;
  }
  return length;
}

void VerticalDirectionList::addElement(const platform::DisplayObjectPtr& element) {
  _elementContainer->addChild(element);
  _elements.push_back(element);
  const double L = layoutAllElements();
  const double M = _maskWidth;
  auto& s = _rubberBand->space();
  // Keeps x between M - L and 0. With M 300 and L 500 the space runs from -200 to 500; a row
  // shorter than the mask is held at 0.
  s.x = static_cast<float>(std::min(0.0, M - L));
  s.height = _elementContainer->height();
  s.width = static_cast<float>(std::max(L, 2 * L - M));
}

void VerticalDirectionList::update() {
  _rVelocity.x *= static_cast<float>(GLIDE_DECAY);
  _rVelocity.y *= static_cast<float>(GLIDE_DECAY);
  _elementContainer->setX(_elementContainer->x() + _rVelocity.x);
  // During a drag the band would pull against the finger.
  if (!_isDragging) _rubberBand->update();
}
