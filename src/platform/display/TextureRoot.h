#pragma once
#include <cstdint>
#include <vector>

namespace platform {

class RenderBackend;

// One GPU texture (a whole atlas page, a loose picture or a render target).
// Pixels are premultiplied RGBA, row 0 at the top. They wait in `pixels`
// until the backend uploads them on first use and then are dropped (unless
// keepPixels). Sub-textures share their root.
class TextureRoot {
 public:
  TextureRoot(int pixelWidth, int pixelHeight, float scale, bool mipmaps, bool renderTarget);
  ~TextureRoot();
  TextureRoot(const TextureRoot&) = delete;
  TextureRoot& operator=(const TextureRoot&) = delete;

  int pixelWidth() const { return _pixelWidth; }
  int pixelHeight() const { return _pixelHeight; }
  float scale() const { return _scale; }                                      // pixels per point
  float width() const { return static_cast<float>(_pixelWidth) / _scale; }    // points
  float height() const { return static_cast<float>(_pixelHeight) / _scale; }  // points
  bool mipmaps() const { return _mipmaps; }
  bool isRenderTarget() const { return _renderTarget; }
  bool isPowerOfTwo() const;

  // Replaces the content (premultiplied RGBA, pixelWidth*pixelHeight*4 bytes).
  void setPixels(std::vector<std::uint8_t> premultipliedRgba);
  const std::vector<std::uint8_t>& pixels() const { return _pixels; }
  bool needsUpload() const { return _needsUpload; }
  bool keepPixels = false;

  // Frees the GPU side; the root stays usable as an empty texture.
  void release();

  // Backend bookkeeping.
  RenderBackend* owner = nullptr;
  std::uint32_t handle = 0;       // texture name
  std::uint32_t framebuffer = 0;  // render targets
  int lastSmoothing = -1;         // sampler state last set on the GPU
  void uploaded();                // called by the backend after upload

 private:
  int _pixelWidth, _pixelHeight;
  float _scale;
  bool _mipmaps;
  bool _renderTarget;
  bool _needsUpload;
  std::vector<std::uint8_t> _pixels;
};

}  // namespace platform
