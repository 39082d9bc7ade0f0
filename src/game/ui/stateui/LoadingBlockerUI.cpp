#include "ui/stateui/LoadingBlockerUI.h"

#include "textures/TextureProvider.h"
#include "ui/BlockerView.h"
#include "serverapi/ServerAPI.h"
#include "ui/stateui/ScreenLayer.h"
#include "ui/stateui/StateHud.h"

void LoadingBlockerUI::create() {
  if (_instance) return;
  _instance = std::make_unique<LoadingBlockerUI>();
  _instance->listen();
}

void LoadingBlockerUI::destroy() {
  if (_instance) _instance->hideBlocker();
}

void LoadingBlockerUI::mute() {
  if (!_instance) return;
  _instance->unlisten();
  _instance->hideBlocker();
}

void LoadingBlockerUI::unmute() {
  if (!_instance) return;
  mute();
  _instance->listen();
}

bool LoadingBlockerUI::showing() { return _instance && _instance->_blocker; }
bool LoadingBlockerUI::listening() { return _instance && _instance->_loading != 0; }

void LoadingBlockerUI::listen() {
  ServerAPI* api = ServerAPI::Instance();
  if (!api) return;
  _loading = api->addEventListener(ServerAPI::IS_LOADING, [this](platform::Event&) { showBlocker(); });
  _finished = api->addEventListener(ServerAPI::FINISHED_LOADING, [this](platform::Event&) { hideBlocker(); });
}

void LoadingBlockerUI::unlisten() {
  if (ServerAPI* api = ServerAPI::Instance()) {
    if (_loading) api->removeEventListener(_loading);
    if (_finished) api->removeEventListener(_finished);
  }
  _loading = _finished = 0;
}

void LoadingBlockerUI::showBlocker() {
  if (_blocker) return;
  const float w = ScreenLayer::width(), h = ScreenLayer::height();
  if (TextureProvider::Instance()) {
    _blocker = std::make_shared<BlockerView>(w * 2.0, h * 2.0);
  } else {
    _blocker = std::make_shared<platform::Sprite>();  // no pictures loaded: an empty blocker
  }
  if (platform::DisplayObjectContainer* root = ScreenLayer::particle()) root->addChild(_blocker);
  _wasInteractable = StateHud::interactable();
  StateHud::toggleInteractable(false);
}

void LoadingBlockerUI::hideBlocker() {
  if (!_blocker) return;
  _blocker->removeFromParent(true);
  if (!_blocker->isDisposed()) _blocker->dispose();
  _blocker.reset();
  StateHud::toggleInteractable(_wasInteractable);
}
