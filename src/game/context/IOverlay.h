#pragma once
#include <any>

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"

// The overlay that LayerContext shows, one at a time (the shop, the
// car-bought overlay).
class IOverlay {
 public:
  virtual ~IOverlay() = default;
  // The fade-in has ended.
  virtual void onTransitionFinished() = 0;
  // What is added to the overlay layer and faded; a shown overlay answers itself.
  virtual platform::DisplayObjectPtr getDisplayObject() = 0;
  // Leaves its parent and is disposed.
  virtual void close(std::any data = {}) = 0;
  virtual platform::DisplayObjectContainer* parent() const = 0;  // none once closed
  virtual float width() const = 0;                               // stage units
  virtual float height() const = 0;
  virtual void setX(float x) = 0;
  virtual void setY(float y) = 0;
};
