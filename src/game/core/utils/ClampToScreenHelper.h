#pragma once
#include "platform/display/Rectangle.h"

namespace platform {
class DisplayObject;
}

// Pushes a display object back inside a rectangle given in stage
// coordinates. The object's box is what it draws, as the stage sees it
// (its pivot and children offsets and every parent's scale included), and
// the shift is carried back into the parent's coordinates, so the box ends
// inside even under a zoomed camera. An object larger than the rectangle
// gets both corrections of an axis, which add up.
class ClampToScreenHelper {
 public:
  static void clampPositionToGlobalRectangle(platform::DisplayObject& object, const platform::Rectangle& rect);
};
