/*
 * Picks the container a screen is added to and the size it is laid out for, looking up the layers
 * anew on each call, so the answer changes once they exist.
 */
#include "ui/stateui/ScreenLayer.h"

#include "context/LayerContext.h"

platform::DisplayObjectContainer* ScreenLayer::ui() {
  LayerContext* layers = LayerContext::Instance();
  return layers ? layers->layerUI().get() : _root;
}

platform::DisplayObjectContainer* ScreenLayer::particle() {
  LayerContext* layers = LayerContext::Instance();
  return layers ? layers->layerParticle().get() : _root;
}

platform::DisplayObjectContainer* ScreenLayer::tutorial() {
  LayerContext* layers = LayerContext::Instance();
  return layers ? layers->layerTutorial().get() : _root;
}

// Falls back to 960 x 540 while the window size is zero.
float ScreenLayer::width() { return LayerContext::WINDOW_WIDTH > 0 ? LayerContext::WINDOW_WIDTH : 960.0f; }
float ScreenLayer::height() { return LayerContext::WINDOW_HEIGHT > 0 ? LayerContext::WINDOW_HEIGHT : 540.0f; }
