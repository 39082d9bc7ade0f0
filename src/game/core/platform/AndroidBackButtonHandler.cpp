/*
 * Keeps one key-down listener on the current source and narrows its events to the back key, which
 * handleBackKey offers to one taker after another until one accepts. The listener captures this,
 * so the destructor detaches it. The source must therefore outlive the handler, or be let go
 * earlier with listenTo(nullptr).
 */
#include "core/platform/AndroidBackButtonHandler.h"

#include "context/LayerContext.h"
#include "core/logging/Logger.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/KeyboardEvent.h"

AndroidBackButtonHandler::AndroidBackButtonHandler(platform::EventDispatcher* keySource) { listenTo(keySource); }

AndroidBackButtonHandler::~AndroidBackButtonHandler() { listenTo(nullptr); }

void AndroidBackButtonHandler::listenTo(platform::EventDispatcher* keySource) {
  if (_source) _source->removeEventListener(_listener);
  _source = keySource;
  _listener = 0;
  if (_source)
    _listener =
        _source->addEventListener(platform::DisplayEvents::KEY_DOWN, [this](platform::Event& e) { onKeyDown(e); });
}

void AndroidBackButtonHandler::setCustomBackbuttonCB(std::function<void()> cb, const void* owner) {
  _cb = std::move(cb);
  // An empty callback records no owner, so the slot never names a holder that has nothing to run.
  _owner = _cb ? owner : nullptr;
}

void AndroidBackButtonHandler::clearCustomBackbuttonCB(const void* owner) {
  if (_owner != owner) return;
  _cb = nullptr;
  _owner = nullptr;
}

void AndroidBackButtonHandler::onKeyDown(platform::Event& e) {
  // The pointer form of any_cast gives null for another payload type instead of throwing.
  const auto* key = std::any_cast<platform::KeyboardEvent>(&e.data);
  if (!key || key->keyCode != BACK_KEY_CODE) return;
  e.preventDefault();
  e.stopPropagation();
  handleBackKey();
}

void AndroidBackButtonHandler::handleBackKey() {
  if (_cb) {
    auto cb = _cb;  // the callback may replace or clear the slot
    cb();
    return;
  }
  LayerContext* layers = LayerContext::Instance();
  if (layers && layers->isShowingPopup()) {
    layers->closeCurrentPopup();
    return;
  }
  // A missing hook or an answer of false lets the key fall through to the quit question.
  if (pressHudBackButton && pressHudBackButton()) return;
  if (!layers) return;
  if (!closeAppPopupFactory) {
    Logger::Log("AndroidBackButtonHandler: no quit question to show");
    return;
  }
  // A factory may answer null, in which case nothing is queued.
  if (auto popup = closeAppPopupFactory()) layers->showPopup(std::move(popup));
}
