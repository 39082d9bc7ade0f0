#include "ui/stateui/LoadingWithHintsUI.h"

#include "context/ApplicationContext.h"
#include "context/LayerContext.h"
#include "core/platform/AndroidBackButtonHandler.h"

namespace {
AndroidBackButtonHandler* backKey() {
  ApplicationContext* app = ApplicationContext::Instance();
  return app ? app->backButtonHandler() : nullptr;
}
}  // namespace

void LoadingWithHintsUI::create(bool showQuest) {
  if (_view) return;
  _view = std::make_shared<BlockerHintAndTapView>(LayerContext::WINDOW_WIDTH, LayerContext::WINDOW_HEIGHT, showQuest);
  if (auto* layers = LayerContext::Instance()) layers->layerTutorial()->addChild(_view);
  // Swallowed: leaving a half-built track must not be possible.
  if (auto* keys = backKey()) keys->setCustomBackbuttonCB([] {}, &_keyOwner);
}

void LoadingWithHintsUI::offerTap(std::function<void()> callback) {
  if (!_view) create(true);
  _view->offerTapToContinue(std::move(callback));
}

void LoadingWithHintsUI::destroy() {
  if (!_view) return;
  auto view = std::move(_view);
  _view.reset();
  // Only our own mark is cleared; the view clears its tap handler itself.
  if (auto* keys = backKey()) keys->clearCustomBackbuttonCB(&_keyOwner);
  view->removeFromParent();
  view->dispose();
}
