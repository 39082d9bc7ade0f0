/*
 * Resizes display objects in proportion and adjusts their pivots and positions. The two box
 * methods build on the single-side ones: they set the width first, then measure the resulting
 * height and go by height only if the box demands it.
 */
#include "ui/ScaleHelper.h"

#include <algorithm>

void ScaleHelper::setWidthAndAutoHeight(platform::DisplayObject& object, double newWidth) {
  const double oldWidth = object.width();
  // A zero width gives no ratio to scale by, so the object is left unchanged.
  if (oldWidth == 0) return;
  const double f = newWidth / oldWidth;
  // Worked out before the width is set, so the ratio applies to the old height: 200 x 100 set to
  // width 50 gets height 25.
  const double h = object.height() * f;
  object.setWidth(static_cast<float>(newWidth));
  object.setHeight(static_cast<float>(h));
}

void ScaleHelper::setHeightAndAutoWidth(platform::DisplayObject& object, double newHeight) {
  const double oldHeight = object.height();
  if (oldHeight == 0) return;
  const double f = newHeight / oldHeight;
  const double w = object.width() * f;
  object.setHeight(static_cast<float>(newHeight));
  object.setWidth(static_cast<float>(w));
}

void ScaleHelper::setWidthAndHeightFromMaxValues(platform::DisplayObject& object, double maxWidth, double maxHeight) {
  setWidthAndAutoHeight(object, maxWidth);
  // For a box of 100 x 40, a 200 x 100 object first becomes 100 x 50, which is too high, and then
  // 80 x 40.
  if (object.height() > maxHeight) setHeightAndAutoWidth(object, maxHeight);
}

void ScaleHelper::setWidthAndHeightFromMinValues(platform::DisplayObject& object, double width, double height) {
  setWidthAndAutoHeight(object, width);
  // To cover 100 x 80, a 200 x 100 object first becomes 100 x 50, then 160 x 80, wider than the
  // box.
  if (object.height() < height) setHeightAndAutoWidth(object, height);
}

void ScaleHelper::setPivotTo(platform::DisplayObject& object, double xRelative, double yRelative) {
  // width() includes the scale but the pivot does not: a width of 200 at scale 2 centres at 50.
  const double sx = object.scaleX() != 0 ? object.scaleX() : 1;
  const double sy = object.scaleY() != 0 ? object.scaleY() : 1;
  object.setPivotX(static_cast<float>(object.width() * xRelative / sx));
  object.setPivotY(static_cast<float>(object.height() * yRelative / sy));
}

void ScaleHelper::rotateAroundCenter(platform::DisplayObject& object, double rotation) {
  object.setRotation(static_cast<float>(rotation));
}

void ScaleHelper::cleanYPositions(platform::DisplayObjectContainer& container) {
  double minY = 99999999;
  for (const auto& c : container.children()) minY = std::min(minY, static_cast<double>(c->y()));
  for (const auto& c : container.children()) c->setY(static_cast<float>(c->y() - minY));
}
