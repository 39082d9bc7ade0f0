#pragma once
#include "core/pool/IPoolable.h"
#include "platform/display/Image.h"

// The fight drone's laser beam: a still, pooled picture.
class LaserAni : public platform::Image, public IPoolable {
 public:
  LaserAni();
  void onGotActive() override {}
  void onReturnedToPool() override;
  std::string poolId() const override;
  void dispose() override { platform::Image::dispose(); }
};
