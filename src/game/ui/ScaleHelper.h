#pragma once
#include "platform/display/DisplayObjectContainer.h"

// Sizing and pivot operations on the logical stage. Sizes are an object's
// bounds in its parent (after scale and rotation); pivots are in the
// object's own, unscaled units.
class ScaleHelper {
 public:
  static void setWidthAndAutoHeight(platform::DisplayObject& object, double newWidth);
  static void setHeightAndAutoWidth(platform::DisplayObject& object, double newHeight);
  // Fit inside the box, keeping the aspect.
  static void setWidthAndHeightFromMaxValues(platform::DisplayObject& object, double maxWidth, double maxHeight);
  // Cover the box, keeping the aspect.
  static void setWidthAndHeightFromMinValues(platform::DisplayObject& object, double width, double height);
  static void setPivotToCenter(platform::DisplayObject& object) { setPivotTo(object, 0.5, 0.5); }
  static void setPivotTo(platform::DisplayObject& object, double xRelative, double yRelative);
  static void rotateAroundCenter(platform::DisplayObject& object, double rotation);
  // Moves the children up so the topmost one stands at y = 0.
  static void cleanYPositions(platform::DisplayObjectContainer& container);
};
