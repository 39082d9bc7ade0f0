#include "platform/display/BlurFilter.h"

#include <algorithm>
#include <cmath>

namespace platform {

BlurFilter::BlurFilter(float bx, float by, float resolution) : FragmentFilter(resolution), _blurX(bx), _blurY(by) {}

float BlurFilter::padding() const { return 4.0f * std::max(_blurX, _blurY); }

std::vector<FilterPass> BlurFilter::passes(float pw, float ph) const {
  // Each pass samples 9 texels spaced `step` apart (a spread of 4 steps), so
  // a wide blur takes several passes with steps of at most 1.5 texels.
  std::vector<FilterPass> out;
  auto add = [&](float blur, FilterPass::Kind kind, float size) {
    float texels = blur * resolution() * 4.0f;
    if (texels <= 0) return;
    int n = std::max(1, static_cast<int>(std::ceil(texels / 6.0f)));
    float step = texels / (4.0f * static_cast<float>(n)) / size;
    for (int i = 0; i < n; ++i) {
      FilterPass p;
      p.kind = kind;
      p.params[0] = step;
      out.push_back(p);
    }
  };
  add(_blurX, FilterPass::Kind::BlurHorizontal, pw);
  add(_blurY, FilterPass::Kind::BlurVertical, ph);
  return out;
}

}  // namespace platform
