#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "ui/KPanel.h"
#include "ui/animation/FlyInAnimation.h"
#include "ui/animation/ShakeAnimation.h"

class PoolableClip;

// One star per track part, flying in one after another: the won ones first
// (playing, with a clap and a shake), the lost ones stopped and dim.
class RatingStars : public KPanel {
 public:
  static constexpr double FLY_SECONDS = 0.3;
  static constexpr double SHAKE_SECONDS = 0.5;
  static constexpr double SHAKE_STRENGTH = 30;
  static constexpr int LOST_FRAME = 4;

  RatingStars(double width, double height);
  ~RatingStars() override;
  void start(int rating, int maxRating, std::function<void()> finishCB);
  void dispose() override;

  int starsShown() const { return static_cast<int>(_stars.size()); }
  int wonShown() const { return _wonShown; }

 private:
  void spawn(bool previousWon);

  int _toSpawn = 0, _wonToSpawn = 0, _count = 0, _wonShown = 0;
  std::function<void()> _finishCB;
  std::vector<std::shared_ptr<PoolableClip>> _stars;
  std::unique_ptr<FlyInAnimation> _flyIn;
  std::unique_ptr<ShakeAnimation> _shake;
  bool _disposed = false;
};
