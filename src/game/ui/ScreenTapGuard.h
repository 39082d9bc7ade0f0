#pragma once
#include <memory>

namespace platform {
class DisplayObject;
}
class STimer;

// A screen that opens under the player's finger takes no taps for a moment:
// the second tap of a fast double tap on the button that opened it (the
// main menu's race button, the preview's select car, all at the bottom
// right) must not act on the new screen. The screen takes no touches from
// the guard's making until HOLD_MS of game time have passed: longer than a
// phone's double-tap window (300 ms), short enough not to be felt.
class ScreenTapGuard {
 public:
  static constexpr double HOLD_MS = 400;

  explicit ScreenTapGuard(platform::DisplayObject& screen);
  ~ScreenTapGuard();
  ScreenTapGuard(const ScreenTapGuard&) = delete;
  ScreenTapGuard& operator=(const ScreenTapGuard&) = delete;

  bool holding() const { return _timer != nullptr; }

 private:
  platform::DisplayObject& _screen;
  std::unique_ptr<STimer> _timer;
};
