/*
 * Sizes the quad from its texture, or 0 x 0 for null.
 */
#include "platform/display/Image.h"

namespace platform {

Image::Image(TexturePtr texture) : Quad(texture ? texture->width() : 0, texture ? texture->height() : 0, 0xFFFFFF) {
  _texture = std::move(texture);
}

}  // namespace platform
