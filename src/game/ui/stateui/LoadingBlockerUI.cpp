/*
 * Turns the server client's loading events into a blocker on the screen and back. Listening and
 * showing are separate states: destroy hides the blocker only, mute ends both, and unmute starts
 * again with the current client. Showing saves the layers' touch state and hiding restores it, so
 * the two must stay paired.
 */
#include "ui/stateui/LoadingBlockerUI.h"

#include "context/LayerContext.h"
#include "core/logging/Logger.h"
#include "serverapi/ServerAPI.h"

void LoadingBlockerUI::create() {
  if (_instance) return;
  _instance.reset(new LoadingBlockerUI());
  _instance->listen();
}

void LoadingBlockerUI::destroy() {
  if (_instance) _instance->hideBlocker();
}

void LoadingBlockerUI::mute() {
  if (!_instance) return;
  _instance->stopListening();
  _instance->hideBlocker();
}

void LoadingBlockerUI::unmute() {
  if (!_instance) return;
  // Drops the old registration first, so listen attaches to the client of now instead of returning
  // early.
  mute();
  _instance->listen();
}

void LoadingBlockerUI::destroyForTests() {
  if (!_instance) return;
  // Hiding through mute restores the layers' touches, which the destructor alone does not do.
  mute();
  _instance.reset();
}

LoadingBlockerUI::~LoadingBlockerUI() {
  stopListening();
  if (_blocker) {
    _blocker->removeFromParent();
    _blocker->dispose();
  }
}

void LoadingBlockerUI::listen() {
  if (_listening) return;
  ServerAPI* api = ServerAPI::Instance();
  // _listening stays false here, so a later unmute can try again; create cannot, as the instance
  // already exists.
  if (!api) {
    Logger::Log("LoadingBlockerUI: no server client to listen to");
    return;
  }
  _source = api;
  _loadingListener = api->addEventListener(ServerAPI::IS_LOADING, [this](platform::Event&) { showBlocker(); });
  _finishedListener = api->addEventListener(ServerAPI::FINISHED_LOADING, [this](platform::Event&) { hideBlocker(); });
  _listening = true;
}

void LoadingBlockerUI::stopListening() {
  if (!_listening) return;
  _listening = false;
  // A client that was replaced since (tests, shutdown) took its listeners with it.
  if (_source && _source == ServerAPI::Instance()) {
    _source->removeEventListener(_loadingListener);
    _source->removeEventListener(_finishedListener);
  }
  _source = nullptr;
  _loadingListener = _finishedListener = 0;
}

void LoadingBlockerUI::showBlocker() {
  // A repeated loading event must stop here, or the touches already switched off would be saved as
  // the state to restore.
  if (_blocker) return;
  LayerContext* layers = LayerContext::Instance();
  if (!layers) return;
  const double W = LayerContext::WINDOW_WIDTH, H = LayerContext::WINDOW_HEIGHT;
  // Twice the window and shifted by half of it, the blocker spans -W/2 to 3W/2 across, half a
  // window beyond each side.
  _blocker = std::make_shared<BlockerView>(2 * W, 2 * H);
  _blocker->setPosition(static_cast<float>(-W / 2), static_cast<float>(-H / 2));
  layers->layerParticle()->addChild(_blocker);
  _wasInteractable = layers->isInteractable();
  layers->toggleInteractable(false);
}

void LoadingBlockerUI::hideBlocker() {
  // Without a blocker there is no saved state to restore, so a stray finished event leaves the
  // touches alone.
  if (!_blocker) return;
  auto blocker = std::move(_blocker);
  _blocker.reset();
  blocker->removeFromParent();
  blocker->dispose();
  if (LayerContext* layers = LayerContext::Instance()) layers->toggleInteractable(_wasInteractable);
}
