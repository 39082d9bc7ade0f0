#pragma once
#include "platform/display/RenderBackend.h"

namespace platform {

// Draws nothing: counts draw calls and vertices so that logic tests and the
// traversal benchmark run without a window or GL.
class NullBackend : public RenderBackend {
 public:
  std::string driverInfo() const override { return "null"; }
  void setRenderTarget(TextureRoot* target, float logicalWidth, float logicalHeight) override;
  void clear(std::uint32_t, float) override {}
  void draw(const DrawState& state, const Vertex* vertices, int vertexCount, const std::uint16_t* indices,
            int indexCount) override;

  // What the last draw call used (tests look at batching).
  DrawState lastState;
};

}  // namespace platform
