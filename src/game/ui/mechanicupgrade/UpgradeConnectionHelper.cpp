/*
 * Joins two cells with straight line images after converting both into the coordinates their
 * columns share. The caller may pass the cells in either order, as the one with the smaller x is
 * taken as the left end.
 */
#include "ui/mechanicupgrade/UpgradeConnectionHelper.h"

#include <algorithm>

#include "platform/display/Rectangle.h"
#include "ui/LineHelper.h"
#include "ui/mechanicupgrade/MechanicUpgradeView.h"

namespace {
// The cell's rectangle in the tree: its own position plus its column's.
platform::Rectangle rectOf(const MechanicUpgradeView& cell) {
  float x = cell.x(), y = cell.y();
  // Adds just one parent level, so the cell must sit directly in its column.
  if (const auto* column = cell.parent()) {
    x += column->x();
    y += column->y();
  }
  return {x, y, cell.width(), cell.height()};
}
}  // namespace

int UpgradeConnectionHelper::drawConnection(platform::DisplayObjectContainer& container,
                                            const MechanicUpgradeView& from, const MechanicUpgradeView& to) {
  const platform::Rectangle a = rectOf(from), b = rectOf(to);
  const platform::Rectangle& left = a.x < b.x ? a : b;
  const platform::Rectangle& right = a.x < b.x ? b : a;
  const float gap = right.x - (left.x + left.width);
  // A left cell ending at 247.5 and a right one starting at 412.5 leave a gap of 165 and put the
  // bend at 330.
  const float midX = left.x + left.width + gap / 2;
  const float leftY = left.y + left.height / 2, rightY = right.y + right.height / 2;
  int segments = 0;
  auto segment = [&](platform::Point p, platform::Point q) {
    container.addChild(LineHelper::getLineImage(p, q, "editorLine"));
    ++segments;
  };
  segment({left.x + left.width, leftY}, {midX, leftY});
  // Ordered from the smaller y to the larger; level cells skip it and return 2 segments instead of
  // 3.
  if (leftY != rightY) segment({midX, std::min(leftY, rightY)}, {midX, std::max(leftY, rightY)});
  segment({midX, rightY}, {right.x, rightY});
  return segments;
}
