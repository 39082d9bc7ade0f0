#pragma once
#include <memory>

#include "platform/display/RenderBackend.h"

namespace platform {

// Draws through OpenGL ES 2 (GLSL ES 1.00) into the current context: one
// streamed vertex/index buffer per batch, premultiplied-alpha blending,
// scissor for clip rectangles, framebuffer objects for render textures and
// filter passes (separable blur, radial blur). Create it after the context
// is current (Window does).
class GlBackend : public RenderBackend {
 public:
  GlBackend();
  ~GlBackend() override;

  // Where the stage appears in the window: x/y from the top-left and the
  // size in device pixels, inside a window of windowHeight pixels.
  void setScreenViewport(int x, int y, int width, int height, int windowHeight);

  std::string driverInfo() const override;
  bool supportsFilters() const override { return true; }
  void setRenderTarget(TextureRoot* target, float logicalWidth, float logicalHeight) override;
  void clear(std::uint32_t rgb, float alpha) override;
  void draw(const DrawState& state, const Vertex* vertices, int vertexCount, const std::uint16_t* indices,
            int indexCount) override;
  void filterPass(const FilterPass& pass, TextureRoot& source, TextureRoot& target) override;
  void releaseTexture(TextureRoot& texture) override;
  bool readPixels(TextureRoot* target, int x, int y, int w, int h, std::vector<std::uint8_t>& out) override;

  // Forget GPU objects after a context loss (textures re-upload from what
  // their owners set again).
  void contextLost();

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace platform
