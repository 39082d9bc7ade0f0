/*
 * Draws rounded boxes by measuring, for each pixel centre near the shape, the signed distance to
 * the box's edge. The distance becomes a coverage from 0 to 1, which scales the alpha passed to
 * blend(), and that is what smooths the edges. Fill and stroke share the distance function and
 * differ in how they read it: a fill takes everything inside, a stroke takes a band around the
 * edge and colours it from the gradient. Later shapes are composited over earlier ones.
 */
#include "platform/display/VectorCanvas.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// Signed distance from p to a rounded box centred at the origin.
float roundBoxDistance(float px, float py, float hw, float hh, float r) {
  // Negative inside, 0 on the edge, positive outside. Symmetry lets one quadrant stand for all
  // four. With hw 50, hh 20 and r 5, the point (60, 0) gives qx 15 and qy -15, hence 15 + 0 - 5 =
  // 10; the centre gives -15 - 5 = -20, the distance to the nearest side.
  float qx = std::fabs(px) - (hw - r), qy = std::fabs(py) - (hh - r);
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

void sampleGradient(const std::vector<GradientStop>& g, float t, float& r, float& gg, float& b, float& a) {
  t = std::clamp(t, 0.0f, 1.0f);
  auto ch = [](std::uint32_t c, int s) { return static_cast<float>((c >> s) & 0xFF) / 255.0f; };
  if (g.empty()) {
    r = gg = b = a = 0;
    return;
  }
  const GradientStop* lo = &g.front();
  const GradientStop* hi = &g.back();
  // Finds the first pair of neighbouring stops around t, so the stops must be in ascending order
  // of ratio.
  for (size_t i = 0; i + 1 < g.size(); ++i) {
    if (t >= g[i].ratio && t <= g[i + 1].ratio) {
      lo = &g[i];
      hi = &g[i + 1];
      break;
    }
  }
  // Beyond the outer stops the end colour holds: with stops at 0.2 and 0.8, t = 0.1 takes the
  // first stop unmixed.
  if (t <= g.front().ratio) hi = lo = &g.front();
  if (t >= g.back().ratio) lo = hi = &g.back();
  float span = hi->ratio - lo->ratio;
  // span is 0 when both ends are the same stop; k then stays 0 instead of dividing by zero.
  float k = span > 0 ? (t - lo->ratio) / span : 0;
  r = ch(lo->color, 16) + (ch(hi->color, 16) - ch(lo->color, 16)) * k;
  gg = ch(lo->color, 8) + (ch(hi->color, 8) - ch(lo->color, 8)) * k;
  b = ch(lo->color, 0) + (ch(hi->color, 0) - ch(lo->color, 0)) * k;
  a = lo->alpha + (hi->alpha - lo->alpha) * k;
}
}  // namespace

VectorCanvas::VectorCanvas(int w, int h)
    : _w(std::max(1, w)), _h(std::max(1, h)), _px(static_cast<size_t>(_w) * static_cast<size_t>(_h) * 4, 0) {}

void VectorCanvas::clear() { std::fill(_px.begin(), _px.end(), 0); }

void VectorCanvas::blend(int x, int y, float r, float g, float b, float a) {
  if (x < 0 || y < 0 || x >= _w || y >= _h || a <= 0) return;
  std::uint8_t* p = &_px[(static_cast<size_t>(y) * static_cast<size_t>(_w) + static_cast<size_t>(x)) * 4];
  float da = p[3] / 255.0f;
  // Source-over compositing for straight alpha. Dividing by the resulting alpha keeps the colour
  // at full strength: white at alpha 0.5 on an empty pixel stores 255 with alpha 128, and on
  // opaque black it stores 128 with alpha 255.
  float oa = a + da * (1 - a);
  auto mix = [&](float s, std::uint8_t d) {
    float v = oa > 0 ? (s * a + d / 255.0f * da * (1 - a)) / oa : 0;
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  p[0] = mix(r, p[0]);
  p[1] = mix(g, p[1]);
  p[2] = mix(b, p[2]);
  p[3] = static_cast<std::uint8_t>(std::clamp(oa, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void VectorCanvas::fillRoundRect(float x, float y, float w, float h, float radius, std::uint32_t color, float alpha) {
  float hw = w / 2, hh = h / 2, cx = x + hw, cy = y + hh;
  // w and h must not be negative, since std::clamp needs an upper bound no lower than 0.
  float r = std::clamp(radius, 0.0f, std::min(hw, hh));
  float cr = static_cast<float>((color >> 16) & 0xFF) / 255.0f, cg = static_cast<float>((color >> 8) & 0xFF) / 255.0f,
        cb = static_cast<float>(color & 0xFF) / 255.0f;
  // The box is a pixel wider on each side to take in the soft edge; the loops below clip it to the
  // bitmap.
  int x0 = static_cast<int>(std::floor(x)) - 1, x1 = static_cast<int>(std::ceil(x + w)) + 1;
  int y0 = static_cast<int>(std::floor(y)) - 1, y1 = static_cast<int>(std::ceil(y + h)) + 1;
  for (int py = std::max(0, y0); py < std::min(_h, y1); ++py)
    for (int px = std::max(0, x0); px < std::min(_w, x1); ++px) {
      float d = roundBoxDistance(static_cast<float>(px) + 0.5f - cx, static_cast<float>(py) + 0.5f - cy, hw, hh, r);
      // An edge running through the pixel centre covers half of it; half a pixel further in is
      // full cover, half a pixel further out is none.
      float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (cover > 0) blend(px, py, cr, cg, cb, alpha * cover);
    }
}

void VectorCanvas::strokeRoundRect(float x, float y, float w, float h, float radius, float thickness,
                                   const std::vector<GradientStop>& gradient, float angle) {
  float hw = w / 2, hh = h / 2, cx = x + hw, cy = y + hh;
  float r = std::clamp(radius, 0.0f, std::min(hw, hh));
  float half = thickness / 2;
  float dx = std::cos(angle), dy = std::sin(angle);
  // The gradient runs across the box's extent along the direction.
  float extent = std::fabs(dx) * hw + std::fabs(dy) * hh;
  int x0 = static_cast<int>(std::floor(x - half)) - 1, x1 = static_cast<int>(std::ceil(x + w + half)) + 1;
  int y0 = static_cast<int>(std::floor(y - half)) - 1, y1 = static_cast<int>(std::ceil(y + h + half)) + 1;
  for (int py = std::max(0, y0); py < std::min(_h, y1); ++py)
    for (int px = std::max(0, x0); px < std::min(_w, x1); ++px) {
      float lx = static_cast<float>(px) + 0.5f - cx, ly = static_cast<float>(py) + 0.5f - cy;
      float d = roundBoxDistance(lx, ly, hw, hh, r);
      // The band reaches half the thickness to both sides of the edge: for 4 pixels, cover is 1 up
      // to a distance of 1.5, 0.5 at 2 and 0 from 2.5.
      float cover = std::clamp(half + 0.5f - std::fabs(d), 0.0f, 1.0f);
      if (cover <= 0) continue;
      // Projects the pixel on the gradient direction and maps -extent..extent to 0..1. At angle 0
      // on a box 100 wide, lx = -50 gives 0, the centre 0.5 and lx = 50 gives 1. The outer half of
      // the outline falls slightly outside that range and is clamped in sampleGradient().
      float t = extent > 0 ? ((lx * dx + ly * dy) / extent + 1) / 2 : 0;
      float cr, cg, cb, ca;
      sampleGradient(gradient, t, cr, cg, cb, ca);
      blend(px, py, cr, cg, cb, ca * cover);
    }
}

std::uint32_t VectorCanvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= _w || y >= _h) return 0;
  const std::uint8_t* p = &_px[(static_cast<size_t>(y) * static_cast<size_t>(_w) + static_cast<size_t>(x)) * 4];
  // Red ends up in the top byte and alpha in the lowest, unlike the 0xRRGGBB colours that
  // fillRoundRect() takes.
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

TexturePtr VectorCanvas::toTexture(float scale, bool mipmaps) const {
  return Texture::fromPixels(_w, _h, _px.data(), scale, mipmaps, false);
}

}  // namespace platform
