/*
 * Applies the optional clip rectangle to bounds, hit tests and drawing, and leaves the rest to the
 * container.
 */
#include "platform/display/Sprite.h"

#include "platform/display/Painter.h"

namespace platform {

Rectangle Sprite::getBounds(const DisplayObject* target) const {
  Rectangle b = DisplayObjectContainer::getBounds(target);
  if (!_clipRect) return b;
  return b.intersection(boundsOfLocalRect(*_clipRect, target));
}

DisplayObject* Sprite::hitTest(Point local) {
  if (_clipRect && !_clipRect->contains(local)) return nullptr;
  return DisplayObjectContainer::hitTest(local);
}

void Sprite::render(Painter& painter) {
  if (_clipRect) {
    painter.flush();
    // Nothing pops this clip here; Painter::renderObject() drops it by restoring its saved state.
    painter.pushClip(*_clipRect);
  }
  DisplayObjectContainer::render(painter);
}

}  // namespace platform
