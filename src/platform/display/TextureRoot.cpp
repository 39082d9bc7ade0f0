/*
 * Keeps a texture's pixels in memory until the backend has uploaded them, and gives the GPU
 * objects back when the root is released or destroyed.
 */
#include "platform/display/TextureRoot.h"

#include <algorithm>

#include "platform/display/RenderBackend.h"

namespace platform {

TextureRoot::TextureRoot(int w, int h, float scale, bool mipmaps, bool renderTarget)
    : _pixelWidth(std::max(1, w)),
      _pixelHeight(std::max(1, h)),
      _scale(scale > 0 ? scale : 1),
      _mipmaps(mipmaps),
      _renderTarget(renderTarget),
      _needsUpload(true) {}

TextureRoot::~TextureRoot() { release(); }

bool TextureRoot::isPowerOfTwo() const {
  // A power of two has a single bit set: 64 & 63 is 0, while 96 & 95 leaves 64.
  auto pot = [](int v) { return v > 0 && (v & (v - 1)) == 0; };
  return pot(_pixelWidth) && pot(_pixelHeight);
}

void TextureRoot::setPixels(std::vector<std::uint8_t> rgba) {
  _pixels = std::move(rgba);
  // Forces the exact size: short data is padded with transparent black and longer data is cut, so
  // a 2x2 root holds 16 bytes.
  _pixels.resize(static_cast<size_t>(_pixelWidth) * static_cast<size_t>(_pixelHeight) * 4, 0);
  _needsUpload = true;
}

void TextureRoot::uploaded() {
  _needsUpload = false;
  // Swapping with an empty vector frees the memory; clear() would keep the capacity.
  if (!keepPixels) std::vector<std::uint8_t>().swap(_pixels);
}

void TextureRoot::release() {
  // owner is a raw pointer that may outlast its backend, so it is checked before use.
  if (owner && RenderBackend::isAlive(owner)) owner->releaseTexture(*this);
  owner = nullptr;
  handle = 0;
  framebuffer = 0;
  lastSmoothing = -1;
}

}  // namespace platform
