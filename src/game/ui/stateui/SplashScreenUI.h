#pragma once
#include <memory>

#include "platform/display/Sprite.h"
#include "platform/tween/TweenManager.h"

class STimer;
class RadialBlurAnimation;

// The logo shown while the game starts: the unlit picture fades in, the lit
// one flickers on more and more often for about half a second, then stays
// and glows until the splash is closed.
class SplashScreenUI : public platform::Sprite {
 public:
  static constexpr double LIGHT_UP_TIME = 0.5;
  static constexpr int TICK_MS = 16;
  static void create();
  static void close();
  static SplashScreenUI* instance() { return _instance.get(); }

  SplashScreenUI();
  ~SplashScreenUI() override;
  void dispose() override;
  bool lit() const { return _lit; }

 private:
  void tick();
  static inline std::shared_ptr<SplashScreenUI> _instance;
  platform::DisplayObjectPtr _on, _off;
  platform::TweenId _tween = 0;
  std::unique_ptr<STimer> _timer;
  std::unique_ptr<RadialBlurAnimation> _glow;
  double _offAlpha = 0;
  double _value = 0;
  bool _lit = false;
};
