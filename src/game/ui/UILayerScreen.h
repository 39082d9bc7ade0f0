#pragma once
// A screen that stands alone on the UI layer and gets the update cycle while
// it is there: at most one at a time, held in the screen class's own
// instance pointer.
#include <memory>
#include <utility>

#include "context/ApplicationContext.h"
#include "context/LayerContext.h"

namespace UILayerScreen {

// Makes the screen and puts it on the UI layer, unless one is there already
// (or there are no layers yet).
template <class Screen, class... Args>
void open(std::shared_ptr<Screen>& instance, Args&&... args) {
  if (instance || !LayerContext::Instance()) return;
  instance = std::make_shared<Screen>(std::forward<Args>(args)...);
  LayerContext::Instance()->layerUI()->addChild(instance);
  if (ApplicationContext* app = ApplicationContext::Instance()) app->registerForUpdateCycle(instance.get());
}

// Takes the screen off the layer and the update cycle and disposes of it.
template <class Screen>
void close(std::shared_ptr<Screen>& instance) {
  if (!instance) return;
  auto screen = std::move(instance);
  instance.reset();
  if (ApplicationContext* app = ApplicationContext::Instance()) app->unregisterForUpdateCycle(screen.get());
  screen->removeFromParent();
  screen->dispose();
}

}  // namespace UILayerScreen
