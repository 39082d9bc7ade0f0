#pragma once
#include "platform/display/FragmentFilter.h"

namespace platform {

// Blur along the lines through a centre (a zoom streak), optionally turned
// by an angle. centerX/centerY are 0..1 of the object's bounds; samples is
// the number of taps per pixel; strength the streak length as a fraction of
// the distance to the centre.
class RadialBlurFilter : public FragmentFilter {
 public:
  RadialBlurFilter(float centerX = 0.5f, float centerY = 0.5f, float angle = 0, float samples = 6, float strength = 1,
                   float resolution = 1);
  float centerX = 0.5f;
  float centerY = 0.5f;
  float angle = 0;  // radians
  float samples = 6;
  float strength = 1;
  std::vector<FilterPass> passes(float pixelWidth, float pixelHeight) const override;
};

}  // namespace platform
