#pragma once
#include <array>
#include <memory>

#include "ui/KPanel.h"

class FunkyBackground;

// The warp over a track being built: three layers of the sky sliding
// sideways at 2, 7 and 16 tile units per frame (the nearer ones additive).
// fadeOut brings all to rest and fades the warp out in 1 s, after which it
// leaves its container and is disposed.
class LoadingWarp : public KPanel {
 public:
  static constexpr double BACKGROUND_SPEED = 2;
  static constexpr double CENTER_SPEED = 7;
  static constexpr double FOREGROUND_SPEED = 16;
  static constexpr double FADE_SECONDS = 1.0;

  LoadingWarp(double width, double height);
  ~LoadingWarp() override;
  void fadeOut();
  bool fading() const { return _fading; }
  FunkyBackground* layer(int i) const { return _layers[static_cast<std::size_t>(i)].get(); }
  void dispose() override;

 private:
  std::array<std::shared_ptr<FunkyBackground>, 3> _layers;
  bool _fading = false;
};
