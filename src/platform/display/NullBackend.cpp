/*
 * Counts target switches, draw calls, vertices and triangles in place of drawing, and keeps the
 * last draw state.
 */
#include "platform/display/NullBackend.h"

#include "platform/display/TextureRoot.h"

namespace platform {

void NullBackend::setRenderTarget(TextureRoot* target, float, float) {
  _stats.targetSwitches++;
  if (target) target->owner = this;
}

void NullBackend::draw(const DrawState& state, const Vertex*, int vertexCount, const std::uint16_t*, int indexCount) {
  // Marking the texture uploaded here keeps it from staying in a pending state.
  if (state.texture && state.texture->needsUpload()) {
    state.texture->owner = this;
    state.texture->uploaded();
  }
  _stats.drawCalls++;
  _stats.vertices += vertexCount;
  _stats.triangles += indexCount / 3;
  lastState = state;
}

}  // namespace platform
