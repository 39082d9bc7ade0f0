/*
 * Holds the filter's two offscreen textures, creating them on demand and reusing them while size
 * and scale stay the same.
 */
#include "platform/display/FragmentFilter.h"

#include <cmath>

#include "platform/display/TextureRoot.h"

namespace platform {

FragmentFilter::FragmentFilter(float resolution) : _resolution(resolution > 0 ? resolution : 1) {}
FragmentFilter::~FragmentFilter() = default;

TextureRoot* FragmentFilter::passTexture(int index, float w, float h, float scale) {
  int pw = static_cast<int>(std::ceil(w * scale)), ph = static_cast<int>(std::ceil(h * scale));
  // Only the lowest bit picks the slot, so consecutive passes alternate. A width of 101 points at
  // scale 0.25 rounds up to 26 pixels.
  auto& t = _textures[index & 1];
  // Exactly the size needed: passes sample up to the texture's edges.
  if (!t || t->pixelWidth() != pw || t->pixelHeight() != ph || std::fabs(t->scale() - scale) > 1e-4f) {
    t = std::make_shared<TextureRoot>(pw, ph, scale, false, true);
  }
  return t.get();
}

void FragmentFilter::dispose() {
  _textures[0].reset();
  _textures[1].reset();
}

}  // namespace platform
