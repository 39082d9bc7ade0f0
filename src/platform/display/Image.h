#pragma once
#include "platform/display/Quad.h"

namespace platform {

// A textured quad the size of its texture (tint with setColor, sampling with
// setSmoothing).
class Image : public Quad {
 public:
  explicit Image(TexturePtr texture);
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace platform
