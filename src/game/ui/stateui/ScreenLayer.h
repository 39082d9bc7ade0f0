#pragma once
#include "platform/display/DisplayObjectContainer.h"

// Where the application screens go: the display layers once they exist,
// else the display root the entry set (tests without layers show on it, or
// nowhere when there is no root either).
class ScreenLayer {
 public:
  static void setRoot(platform::DisplayObjectContainer* root) { _root = root; }
  static platform::DisplayObjectContainer* root() { return _root; }
  static platform::DisplayObjectContainer* ui();
  static platform::DisplayObjectContainer* particle();
  static platform::DisplayObjectContainer* tutorial();
  static float width();
  static float height();

 private:
  static inline platform::DisplayObjectContainer* _root = nullptr;
};
