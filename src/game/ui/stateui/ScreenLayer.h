#pragma once
#include "platform/display/DisplayObjectContainer.h"

// Where the application screens are put: the top of the display root. The
// entry sets it; screens made before (tests without a display) show nothing.
class ScreenLayer {
 public:
  static void setRoot(platform::DisplayObjectContainer* root) { _root = root; }
  static platform::DisplayObjectContainer* root() { return _root; }
  static float width();
  static float height();

 private:
  static inline platform::DisplayObjectContainer* _root = nullptr;
};
