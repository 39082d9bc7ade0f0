#pragma once
#include <memory>
#include <vector>

#include "core/IDisposable.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

// A part's level as a row (or rows) of stripes; the lit ones stand at the right.
class LevelProgress : public platform::Sprite, public IDisposable {
 public:
  LevelProgress(int stripeCount, int stripesPerRow);
  ~LevelProgress() override;
  // Clamped to 0..1; with n stripes the last floor((n - 1) * value) + 1 are lit.
  void setPercent(double value);
  int litCount() const;
  const std::vector<platform::ImagePtr>& stripes() const { return _stripes; }
  void dispose() override;

 private:
  std::vector<platform::ImagePtr> _stripes;
  std::vector<bool> _lit;
  platform::TexturePtr _off, _on;
};
