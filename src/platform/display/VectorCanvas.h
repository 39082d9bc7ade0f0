#pragma once
#include <cstdint>
#include <vector>

#include "platform/display/Texture.h"

namespace platform {

struct GradientStop {
  std::uint32_t color;  // 0xRRGGBB
  float alpha;          // 0..1
  float ratio;          // 0..1 along the gradient
};

// A small CPU rasteriser into a transparent RGBA bitmap (straight alpha),
// anti-aliased: rounded rectangles with a fill and/or a linear-gradient
// outline. The result becomes a texture.
class VectorCanvas {
 public:
  VectorCanvas(int width, int height);
  int width() const { return _w; }
  int height() const { return _h; }
  void clear();
  // radius is the corner radius in pixels (clamped to half the shorter side).
  void fillRoundRect(float x, float y, float w, float h, float radius, std::uint32_t color, float alpha = 1);
  // An outline of `thickness` pixels centred on the rectangle's edge, coloured
  // by a gradient across the rectangle's box turned by angle (radians; 0 runs
  // left to right, pi/2 top to bottom).
  void strokeRoundRect(float x, float y, float w, float h, float radius, float thickness,
                       const std::vector<GradientStop>& gradient, float angle = 0);
  // RGBA of one pixel (straight alpha), 0 outside.
  std::uint32_t pixel(int x, int y) const;
  const std::vector<std::uint8_t>& pixels() const { return _px; }
  TexturePtr toTexture(float scale = 1, bool mipmaps = false) const;

 private:
  void blend(int x, int y, float r, float g, float b, float a);
  int _w, _h;
  std::vector<std::uint8_t> _px;
};

}  // namespace platform
