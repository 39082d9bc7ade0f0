#pragma once
#include <memory>

#include "platform/display/Sprite.h"
#include "platform/tween/TweenManager.h"

// The blurred backdrop behind tutorial texts; the caller adds it to a layer.
class BlurredBackbufferUI : public platform::Sprite {
 public:
  static constexpr double FADE_SECONDS = 0.7;
  static BlurredBackbufferUI* create(double alpha);
  static void close();
  static const std::shared_ptr<BlurredBackbufferUI>& instance() { return _instance; }

  explicit BlurredBackbufferUI(double alpha);
  ~BlurredBackbufferUI() override;

 private:
  static inline std::shared_ptr<BlurredBackbufferUI> _instance;
  platform::TweenId _tween = 0;
  double _alpha = 0.01;
};
