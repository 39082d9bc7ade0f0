#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Matrix.h"
#include "platform/display/Texture.h"

namespace platform {

class DisplayObject;
class Painter;
class RenderBackend;

// A texture that display objects are drawn into (show it with an Image).
// Draws go to the current backend (RenderBackend::current()) unless one is
// given. Inside drawBundled every draw shares one batch where it can.
class RenderTexture : public Texture {
 public:
  RenderTexture(float width, float height, bool persistent = true, float scale = 1);
  ~RenderTexture();
  static std::shared_ptr<RenderTexture> create(float width, float height, bool persistent = true, float scale = 1);

  // Draws an object with a transform (default: its own) and an alpha.
  void draw(DisplayObject& object, const Matrix* matrix = nullptr, float alpha = 1);
  // Runs block; the draws it makes are batched together.
  void drawBundled(const std::function<void()>& block);
  void clear(std::uint32_t rgb = 0, float alpha = 0);
  bool persistent() const { return _persistent; }
  // The content as premultiplied RGBA, row 0 at the top (empty on the null
  // backend). Used to turn display objects into bitmaps in development tools.
  std::vector<std::uint8_t> readPixels() const;
  void setBackend(RenderBackend* backend) { _backend = backend; }

 private:
  RenderBackend& backend() const;
  void beginDraw();
  std::unique_ptr<Painter> _painter;
  bool _persistent;
  bool _bundling = false;
  RenderBackend* _backend = nullptr;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace platform
