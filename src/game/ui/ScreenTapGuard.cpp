#include "ui/ScreenTapGuard.h"

#include "core/utils/STimer.h"
#include "platform/display/DisplayObject.h"

ScreenTapGuard::ScreenTapGuard(platform::DisplayObject& screen) : _screen(screen) {
  _screen.setTouchable(false);
  _timer = std::make_unique<STimer>(HOLD_MS, [this](const std::any&) {
    _screen.setTouchable(true);
    _timer.reset();  // the timer may be destroyed in its own callback
  });
  _timer->start();
}

ScreenTapGuard::~ScreenTapGuard() = default;
