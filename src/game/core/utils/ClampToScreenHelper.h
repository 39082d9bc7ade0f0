#pragma once
#include "platform/display/Rectangle.h"

namespace platform {
class DisplayObject;
}

// Pushes a display object back inside a rectangle given in stage
// coordinates (exact when its parent is neither scaled nor rotated; an
// object larger than the rectangle gets both corrections of an axis).
class ClampToScreenHelper {
 public:
  static void clampPositionToGlobalRectangle(platform::DisplayObject& object, const platform::Rectangle& rect);
};
