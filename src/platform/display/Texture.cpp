/*
 * Builds textures as regions over a shared root that holds the pixels. Loading or creating one
 * makes a new root, while cutting from a parent only works out a new region on the same root.
 * Regions and frames are in points; the scale converts them to pixels when a root is made, and
 * uvRect turns a region into fractions for drawing.
 */
#include "platform/display/Texture.h"

#include <cmath>

#include "platform/display/ImageFile.h"
#include "platform/log/Log.h"

namespace platform {

TexturePtr Texture::fromPixels(int w, int h, const std::uint8_t* rgba, float scale, bool mipmaps, bool premultiplied) {
  auto root = std::make_shared<TextureRoot>(w, h, scale, mipmaps, false);
  // The caller's pixels are copied, so premultiplying leaves its buffer unchanged.
  std::vector<std::uint8_t> px(rgba, rgba + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  if (!premultiplied) premultiplyAlpha(px);
  root->setPixels(std::move(px));
  return std::make_shared<Texture>(root, Rectangle{0, 0, root->width(), root->height()});
}

TexturePtr Texture::empty(float width, float height, float scale, bool mipmaps) {
  // Rounded up so the root covers the whole area: 10.25 points at scale 2 is 20.5, so 21 pixels.
  // The region below keeps the 10.25.
  int pw = static_cast<int>(std::ceil(width * scale)), ph = static_cast<int>(std::ceil(height * scale));
  auto root = std::make_shared<TextureRoot>(pw, ph, scale, mipmaps, false);
  root->setPixels({});
  return std::make_shared<Texture>(root, Rectangle{0, 0, width, height});
}

TexturePtr Texture::fromFile(const std::string& path, float scale, bool mipmaps) {
  int w = 0, h = 0;
  std::vector<std::uint8_t> px;
  std::string err;
  if (!readImageFile(path, w, h, px, err)) {
    logLine(LogLevel::Error, "texture: cannot load " + path + ": " + err);
    return nullptr;
  }
  premultiplyAlpha(px);
  auto root = std::make_shared<TextureRoot>(w, h, scale, mipmaps, false);
  root->setPixels(std::move(px));
  return std::make_shared<Texture>(root, Rectangle{0, 0, root->width(), root->height()});
}

// The region counts from the parent's logical corner, so the frame offset is taken off: a parent
// at x 100 with frameX 5, asked for x 20, gives 115 in the root.
TexturePtr Texture::fromTexture(const TexturePtr& parent, const Rectangle& region) {
  if (!parent) return nullptr;
  // The parent's region origin plus, for a framed parent, the frame offset.
  Rectangle r{parent->_region.x + region.x - parent->frameX(), parent->_region.y + region.y - parent->frameY(),
              region.width, region.height};
  return std::make_shared<Texture>(parent->_root, r);
}

// Places the region as the overload above does and stores the frame as given, in points.
TexturePtr Texture::fromTexture(const TexturePtr& parent, const Rectangle& region, const Rectangle& frame) {
  if (!parent) return nullptr;
  Rectangle r{parent->_region.x + region.x - parent->frameX(), parent->_region.y + region.y - parent->frameY(),
              region.width, region.height};
  return std::make_shared<Texture>(parent->_root, r, frame);
}

Texture::Texture(std::shared_ptr<TextureRoot> root, const Rectangle& region)
    : _root(std::move(root)), _region(region) {}

Texture::Texture(std::shared_ptr<TextureRoot> root, const Rectangle& region, const Rectangle& frame)
    : _root(std::move(root)), _region(region), _frame(frame), _framed(true) {}

Rectangle Texture::uvRect() const {
  // Region and root are both in points, so the scale cancels out: 50 of 200 gives 0.25.
  float w = _root->width(), h = _root->height();
  return {_region.x / w, _region.y / h, _region.width / w, _region.height / h};
}

void Texture::dispose() { _root->release(); }

}  // namespace platform
