/*
 * Drives the game's per-frame updates and holds the own player and settings models. Each
 * enter-frame event of the frame source leads to runUpdateCycle, which walks _updateList by the
 * member index _position so that unregisterForUpdateCycle can correct it in the middle of a pass.
 * The list holds plain pointers, so an object has to unregister before it is destroyed.
 */
#include "context/ApplicationContext.h"

#include <algorithm>
#include <typeinfo>

#include "core/GlobalEventDispatcher.h"
#include "core/platform/AndroidBackButtonHandler.h"
#include "model/SettingsModel.h"
#include "core/logging/Logger.h"
#include "model/PlayerModel.h"
#include "platform/display/DisplayEvents.h"

void ApplicationContext::init(platform::EventDispatcher* frameSource, double frameRate) {
  if (_instance && UpdateCycleHook::get() == _instance.get()) UpdateCycleHook::set(nullptr);
  _instance.reset(new ApplicationContext(frameSource, frameRate));
  UpdateCycleHook::set(_instance.get());
}

void ApplicationContext::destroyForTests() {
  // The hook would otherwise keep pointing at the deleted context; a cycle installed by other code
  // stays in place.
  if (_instance && UpdateCycleHook::get() == _instance.get()) UpdateCycleHook::set(nullptr);
  _instance.reset();
}

// At 60 frames per second the step comes to about 0.0167 s. Without a frame source no listener is
// added, and the caller runs the passes.
ApplicationContext::ApplicationContext(platform::EventDispatcher* frameSource, double frameRate)
    : _timeStep(1000.0 / frameRate * 0.001),
      _frameSource(frameSource),
      _backButtonHandler(std::make_unique<AndroidBackButtonHandler>(frameSource)) {
  if (_frameSource) {
    _frameListener = _frameSource->addEventListener(platform::DisplayEvents::ENTER_FRAME,
                                                    [this](platform::Event&) { runUpdateCycle(); });
  }
}

ApplicationContext::~ApplicationContext() {
  // The listener captures this, so it must not outlive the context.
  if (_frameSource && _frameListener) _frameSource->removeEventListener(_frameListener);
}

void ApplicationContext::registerForUpdateCycle(IUpdateable* updatable) {
  if (isRegistered(updatable)) {
    Logger::LogCrash("You added ", typeid(*updatable).name(), " to the update queue already!");
  }
  _updateList.push_back(updatable);
}

bool ApplicationContext::inUpdateCycle(const IUpdateable* updatable) const {
  return std::find(_updateList.begin(), _updateList.end(), updatable) != _updateList.end();
}

void ApplicationContext::unregisterForUpdateCycle(IUpdateable* updatable) {
  auto it = std::find(_updateList.begin(), _updateList.end(), updatable);
  if (it == _updateList.end()) return;
  // With A, B, C listed and B updating, _position is already 2. If B removes itself, index 1 is
  // below 2 and _position drops to 1, where C now stands; if B removes C, index 2 is not below 2
  // and nothing shifts.
  const auto index = static_cast<std::size_t>(it - _updateList.begin());
  _updateList.erase(it);
  // Keep the pass on the object that followed the removed one.
  if (_inPass && index < _position) --_position;
}

bool ApplicationContext::isRegistered(const IUpdateable* updatable) const {
  return std::find(_updateList.begin(), _updateList.end(), updatable) != _updateList.end();
}

void ApplicationContext::runUpdateCycle() {
  // The _inPass test keeps an update that calls back into this method from starting a nested pass.
  // The pause flag is read only here, so pausing during a pass takes effect from the next one.
  if (_pause || _inPass) return;
  _inPass = true;
  // The length is read anew at every position, so objects appended during
  // the pass run in it. An object that throws is logged; the others still run.
  for (_position = 0; _position < _updateList.size();) {
    IUpdateable* current = _updateList[_position];
    // Advanced before the call, so that an object removing itself counts as already passed.
    ++_position;
    try {
      current->update(_timeStep);
    } catch (const std::exception& e) {
      Logger::LogError(std::string("update failed: ") + e.what());
    }
  }
  _inPass = false;
}

void ApplicationContext::setPlayerModel(std::shared_ptr<PlayerModel> model) {
  _playerModel = std::move(model);
  if (_playerModel) {
    const std::string id = _playerModel->id().value_or("");
    // An installed hook replaces the settings model entirely; the two are never both run.
    if (settingsHook) {
      settingsHook(id);
    } else if (_settings) {
      _settings->load(id);
      _settings->applySettings();
    } else {
      Logger::LogError("player model assigned before the settings model exists");
    }
  }
  // Raised for a null model too, so listeners also learn that the player was cleared.
  GlobalEventDispatcher::Instance().dispatchEventWithNextFrame(PlayerModel::UPDATE);
}

void ApplicationContext::updateMyPlayerModel(std::function<void()> done, bool silent) {
  if (!reloadPlayerHook) {
    // Without the hook the request ends here and done is not called.
    Logger::LogWarning("updateMyPlayerModel: no server client installed");
    return;
  }
  reloadPlayerHook(std::move(done), silent);
}

std::string ApplicationContext::getFavouriteCarDBKey() const {
  const std::string id = _playerModel ? _playerModel->id().value_or("") : "";
  return id + "_favcar";
}
