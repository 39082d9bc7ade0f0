#include "ui/stateui/LoadingWithHintsUI.h"

#include "context/ApplicationContext.h"
#include "core/platform/AndroidBackButtonHandler.h"
#include "ui/BlockerHintAndTapView.h"
#include "ui/stateui/ScreenLayer.h"

namespace {
AndroidBackButtonHandler* backKey() {
  ApplicationContext* app = ApplicationContext::Instance();
  return app ? app->backButtonHandler() : nullptr;
}
const int kOwner = 0;  // identifies this screen's hold on the back key
}  // namespace

void LoadingWithHintsUI::create(bool showQuest) {
  if (_view) return;
  _view = std::make_shared<BlockerHintAndTapView>(ScreenLayer::width(), ScreenLayer::height(), showQuest);
  if (platform::DisplayObjectContainer* layer = ScreenLayer::tutorial()) layer->addChild(_view);
  if (AndroidBackButtonHandler* back = backKey()) back->setCustomBackbuttonCB([] {}, &kOwner);
}

void LoadingWithHintsUI::offerTap(std::function<void()> callback) {
  if (!_view) create(true);
  _tapCallback = std::move(callback);
  auto onTap = [] {
    if (_tapCallback) {
      auto cb = _tapCallback;
      cb();
    }
  };
  _view->offerTapToContinue(onTap);
  if (AndroidBackButtonHandler* back = backKey()) back->setCustomBackbuttonCB(onTap, &kOwner);
}

void LoadingWithHintsUI::destroy() {
  if (!_view) return;
  if (AndroidBackButtonHandler* back = backKey()) back->clearCustomBackbuttonCB(&kOwner);
  std::shared_ptr<BlockerHintAndTapView> view = std::move(_view);
  _view.reset();
  _tapCallback = nullptr;
  view->removeFromParent(true);
  if (!view->isDisposed()) view->dispose();
}
