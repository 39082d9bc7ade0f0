#pragma once
#include <functional>
#include <memory>

#include "platform/display/Sprite.h"
#include "platform/tween/TweenManager.h"

// The black cover of the start-up: fades the screen to black or out of it.
class FullScreenUI : public platform::Sprite {
 public:
  static constexpr double FADE_SECONDS = 1.3;

  // Closes a fade still shown, then adds a new one. fadeToVisible true: from
  // black to clear; false: from clear to black. onFadeComplete runs at the end.
  static void createFade(bool fadeToVisible, std::function<void()> onFadeComplete);
  static void close();
  static FullScreenUI* instance() { return _instance.get(); }

  FullScreenUI();
  ~FullScreenUI() override;

 private:
  static inline std::shared_ptr<FullScreenUI> _instance;
  platform::TweenId _tween = 0;
  double _alpha = 0;
};
