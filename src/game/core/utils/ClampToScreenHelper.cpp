/*
 * Measures the object's box in stage space, sums the shift needed on each axis, and applies it in
 * the parent's space.
 */
#include "core/utils/ClampToScreenHelper.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"

void ClampToScreenHelper::clampPositionToGlobalRectangle(platform::DisplayObject& object,
                                                         const platform::Rectangle& rect) {
  const platform::Rectangle box = object.getBounds(nullptr);
  float dx = 0, dy = 0;
  if (box.left() < rect.left()) dx += rect.left() - box.left();
  if (box.top() < rect.top()) dy += rect.top() - box.top();
  // With a rectangle from 0 to 100, a box from 90 to 120 gets dx = -20.
  if (box.right() > rect.right()) dx += rect.right() - box.right();
  if (box.bottom() > rect.bottom()) dy += rect.bottom() - box.bottom();
  if (dx == 0 && dy == 0) return;
  // The stage shift as a shift of the object's position in its parent.
  if (const platform::DisplayObjectContainer* parent = object.parent()) {
    // Subtracting two converted points cancels the parent's own offset: under scale 2, a shift of
    // 10 becomes 5.
    const platform::Point a = parent->globalToLocal({0, 0});
    const platform::Point b = parent->globalToLocal({dx, dy});
    dx = b.x - a.x;
    dy = b.y - a.y;
  }
  object.setX(object.x() + dx);
  object.setY(object.y() + dy);
}
