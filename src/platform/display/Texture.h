#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Rectangle.h"
#include "platform/display/TextureRoot.h"

namespace platform {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

// A rectangle of a root texture, in points. Sub-textures cut from a texture
// share its root, so everything of one atlas page draws in one batch. A
// texture may have a frame: its logical size is frameWidth x frameHeight and
// the region is drawn at frameX/frameY inside it (trimmed atlas images).
class Texture {
 public:
  // From straight-alpha RGBA pixels (premultiplied here unless told they are).
  static TexturePtr fromPixels(int pixelWidth, int pixelHeight, const std::uint8_t* rgba, float scale = 1,
                               bool mipmaps = false, bool premultiplied = false);
  // An empty texture of a size in points (filled later, e.g. by a canvas).
  static TexturePtr empty(float width, float height, float scale = 1, bool mipmaps = false);
  // Loads a PNG (or any format stb_image reads); nullptr with a logged error on failure.
  static TexturePtr fromFile(const std::string& path, float scale = 1, bool mipmaps = false);
  // A region (points, in parent's space) of a texture, sharing its root.
  static TexturePtr fromTexture(const TexturePtr& parent, const Rectangle& region);
  static TexturePtr fromTexture(const TexturePtr& parent, const Rectangle& region, const Rectangle& frame);

  Texture(std::shared_ptr<TextureRoot> root, const Rectangle& region);
  Texture(std::shared_ptr<TextureRoot> root, const Rectangle& region, const Rectangle& frame);

  // Logical size in points (the frame when there is one).
  float width() const { return _framed ? _frame.width : _region.width; }
  float height() const { return _framed ? _frame.height : _region.height; }
  // The drawn part: region size and its position inside the frame.
  float regionWidth() const { return _region.width; }
  float regionHeight() const { return _region.height; }
  float frameX() const { return _framed ? _frame.x : 0; }
  float frameY() const { return _framed ? _frame.y : 0; }
  bool hasFrame() const { return _framed; }

  const Rectangle& region() const { return _region; }  // in the root, points
  Rectangle uvRect() const;                            // in the root, 0..1
  const std::shared_ptr<TextureRoot>& root() const { return _root; }
  float scale() const { return _root->scale(); }
  bool mipmaps() const { return _root->mipmaps(); }

  // Releases the GPU side of the root (all sub-textures lose it too).
  void dispose();

 private:
  std::shared_ptr<TextureRoot> _root;
  Rectangle _region;
  Rectangle _frame;  // x/y: where the region sits; width/height: logical size
  bool _framed = false;
};

}  // namespace platform
