#pragma once
#include <functional>
#include <memory>

#include "core/utils/STimer.h"
#include "platform/display/Image.h"
#include "ui/KPanel.h"
#include "ui/animation/RadialBlurAnimation.h"

// The start-up logo: the lit logo flickers on, more and more often, until
// it stays lit and glows under a swinging radial blur until closed.
class SplashScreenUI : public KPanel {
 public:
  static constexpr double LIGHT_UP_TIME = 0.5;
  static constexpr double LIGHT_UP_STEP = 0.016;  // added per tick
  static constexpr int TICK_MS = 16;
  static constexpr double START_DELAY_SECONDS = 0.001;
  static constexpr double UNLIT_ALPHA = 0.4;
  static constexpr double UNLIT_FADE_SECONDS = 1;

  // Makes the splash on the UI layer when there is none.
  static void create();
  static void close();
  static SplashScreenUI* instance() { return _instance.get(); }

  // The draws of the flicker, uniform in [0, 1); tests may fix them.
  static inline std::function<double()> randomDraw;

  SplashScreenUI();
  void dispose() override;

  const platform::ImagePtr& splashOn() const { return _on; }
  const platform::ImagePtr& splashOff() const { return _off; }
  double lightUpValue() const { return _lightUp; }
  bool isGlowing() const { return _glow != nullptr; }

 private:
  void startLightUp();
  void tick();

  static inline std::shared_ptr<SplashScreenUI> _instance;
  platform::ImagePtr _on, _off;
  double _lightUp = 0;
  std::unique_ptr<STimer> _timer;
  std::unique_ptr<RadialBlurAnimation> _glow;
  bool _released = false;
};
