#pragma once
#include <memory>

#include "platform/display/Point.h"

namespace platform {

class DisplayObject;

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger (or the mouse, touch id 1) in stage coordinates.
struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  float globalX = 0, globalY = 0;  // stage points
  float previousGlobalX = 0, previousGlobalY = 0;
  double timestamp = 0;  // seconds (platform counter)
  int tapCount = 1;
  std::shared_ptr<DisplayObject> target;  // the object it went down on

  Point location() const { return {globalX, globalY}; }
  Point previousLocation() const { return {previousGlobalX, previousGlobalY}; }
  // Location and movement in an object's space.
  Point getLocation(const DisplayObject& space) const;
  Point getMovement(const DisplayObject& space) const;
};

}  // namespace platform
