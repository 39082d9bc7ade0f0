/*
 * Packs the blur settings into a single radial pass, read afresh on each call, so changed fields
 * apply to the next one.
 */
#include "platform/display/RadialBlurFilter.h"

namespace platform {

RadialBlurFilter::RadialBlurFilter(float cx, float cy, float a, float n, float s, float resolution)
    : FragmentFilter(resolution), centerX(cx), centerY(cy), angle(a), samples(n), strength(s) {}

std::vector<FilterPass> RadialBlurFilter::passes(float, float) const {
  FilterPass p;
  p.kind = FilterPass::Kind::Radial;
  p.params[0] = centerX;
  p.params[1] = centerY;
  p.params[2] = angle;
  p.params[3] = samples;
  // A strength of 1 is passed on as 0.1.
  p.params[4] = strength * 0.1f;
  return {p};
}

}  // namespace platform
