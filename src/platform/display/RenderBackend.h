#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/display/Rectangle.h"
#include "platform/display/TextureSmoothing.h"

namespace platform {

class TextureRoot;

// One vertex as the backends draw it: position in the render target's
// logical space (points), texture coordinates in the root texture, and a
// premultiplied RGBA colour (bytes r, g, b, a in memory order).
struct Vertex {
  float x, y;
  float u, v;
  std::uint32_t color;
};

// Everything that must match for two draws to share one batch.
struct DrawState {
  TextureRoot* texture = nullptr;  // nullptr = plain colour
  TextureSmoothing smoothing = TextureSmoothing::Bilinear;
  BlendMode blend = BlendMode::Normal;
  bool clipped = false;
  Rectangle clip;  // in the render target's logical space

  bool operator==(const DrawState& o) const {
    return texture == o.texture && smoothing == o.smoothing && blend == o.blend && clipped == o.clipped &&
           (!clipped || clip == o.clip);
  }
};

// A full-target shader pass of a filter from one texture into another.
struct FilterPass {
  enum class Kind { BlurHorizontal, BlurVertical, Radial } kind = Kind::BlurHorizontal;
  float params[6] = {0, 0, 0, 0, 0, 0};  // blur: texel step; radial: cx, cy (uv), angle, samples, strength
};

struct RenderStats {
  int drawCalls = 0;
  long long vertices = 0;
  long long triangles = 0;
  int filterPasses = 0;
  int targetSwitches = 0;
};

// Where the display list is drawn. The painter hands it batches of
// transformed vertices; backends turn them into GPU work (or just count them).
class RenderBackend {
 public:
  RenderBackend();
  virtual ~RenderBackend();
  RenderBackend(const RenderBackend&) = delete;
  RenderBackend& operator=(const RenderBackend&) = delete;

  virtual std::string driverInfo() const = 0;
  virtual bool supportsFilters() const { return false; }

  // nullptr = the screen, whose logical size (the stage) maps onto the viewport.
  virtual void setRenderTarget(TextureRoot* target, float logicalWidth, float logicalHeight) = 0;
  // Clears the whole current target; colour 0xRRGGBB with alpha.
  virtual void clear(std::uint32_t rgb, float alpha) = 0;
  virtual void draw(const DrawState& state, const Vertex* vertices, int vertexCount, const std::uint16_t* indices,
                    int indexCount) = 0;
  virtual void filterPass(const FilterPass& pass, TextureRoot& source, TextureRoot& target);
  virtual void releaseTexture(TextureRoot& texture);
  // Reads premultiplied RGBA pixels of a render texture (nullptr = the
  // screen) with row 0 at the top.
  virtual bool readPixels(TextureRoot* target, int x, int y, int w, int h, std::vector<std::uint8_t>& out);
  virtual void present() {}

  const RenderStats& stats() const { return _stats; }
  void resetStats() { _stats = {}; }

  // The backend textures and render textures are drawn with when no painter
  // names one (set by the loop; a null backend by default).
  static RenderBackend& current();
  static void setCurrent(RenderBackend* backend);
  static bool isAlive(const RenderBackend* backend);

 protected:
  RenderStats _stats;
};

}  // namespace platform
