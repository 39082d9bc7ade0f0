#pragma once
#include <memory>

#include "core/utils/STimer.h"
#include "platform/display/DisplayObject.h"

// One laser beam on screen and the 50 ms timer that ends it.
struct LaserData {
  platform::DisplayObjectPtr laser;
  std::unique_ptr<STimer> timer;
};
