#pragma once
#include <memory>

#include "platform/display/Sprite.h"
#include "platform/tween/TweenManager.h"

// The logo shown while the game starts: "splashoff" fades in, then the lit
// "splashon" picture takes over.
class SplashScreenUI : public platform::Sprite {
 public:
  static constexpr double LIGHT_UP_SECONDS = 1.0;
  static void create();
  static void close();
  static SplashScreenUI* instance() { return _instance.get(); }

  SplashScreenUI();
  ~SplashScreenUI() override;

 private:
  static inline std::shared_ptr<SplashScreenUI> _instance;
  platform::DisplayObjectPtr _on, _off;
  platform::TweenId _tween = 0;
  double _offAlpha = 0;
};
