#include "core/utils/ClampToScreenHelper.h"

#include "platform/display/DisplayObject.h"

void ClampToScreenHelper::clampPositionToGlobalRectangle(platform::DisplayObject& object,
                                                         const platform::Rectangle& rect) {
  const platform::Point g = object.localToGlobal(platform::Point{0, 0});
  const float w = object.width();
  const float h = object.height();
  float dx = 0, dy = 0;
  if (g.x < rect.left()) dx += rect.left() - g.x;
  if (g.y < rect.top()) dy += rect.top() - g.y;
  if (g.x + w > rect.right()) dx += rect.right() - (g.x + w);
  if (g.y + h > rect.bottom()) dy += rect.bottom() - (g.y + h);
  object.setX(object.x() + dx);
  object.setY(object.y() + dy);
}
