#pragma once
#include <optional>

#include "platform/display/DisplayObjectContainer.h"

namespace platform {

// A plain container with an optional rectangular mask (clip rectangle in the
// sprite's own space): children draw and receive touches only inside it.
class Sprite : public DisplayObjectContainer {
 public:
  const std::optional<Rectangle>& clipRect() const { return _clipRect; }
  void setClipRect(std::optional<Rectangle> r) { _clipRect = r; }
  // The same as a mask rectangle (a container may switch between two).
  void setMask(std::optional<Rectangle> r) { _clipRect = r; }

  Rectangle getBounds(const DisplayObject* targetSpace) const override;
  DisplayObject* hitTest(Point local) override;
  void render(Painter& painter) override;

 private:
  std::optional<Rectangle> _clipRect;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace platform
