#pragma once
#include "platform/display/FragmentFilter.h"

namespace platform {

// Gaussian blur by separable horizontal and vertical passes. blurX/blurY
// are the spread in points at resolution 1 (0 = none in that direction).
class BlurFilter : public FragmentFilter {
 public:
  BlurFilter(float blurX = 1, float blurY = 1, float resolution = 1);
  float blurX() const { return _blurX; }
  float blurY() const { return _blurY; }
  void setBlurX(float v) { _blurX = v; }
  void setBlurY(float v) { _blurY = v; }
  float padding() const override;
  std::vector<FilterPass> passes(float pixelWidth, float pixelHeight) const override;

 private:
  float _blurX, _blurY;
};

}  // namespace platform
