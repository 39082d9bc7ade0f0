/*
 * Works through a queue of sound files, the callback of one load starting the next, and hands over
 * the map of loaded sounds at the end. The queue is sorted by id, so files load in that order and
 * not in the order they were added.
 */
#include "sfx/SoundFileLoader.h"

#include "platform/sound/Sound.h"

SoundFileLoader::~SoundFileLoader() { *_alive = false; }

void SoundFileLoader::addFile(const std::string& id, const std::string& path) { _queue[id] = path; }

void SoundFileLoader::startLoading(std::function<void(const SoundMap&)> onFinished) {
  _onFinished = std::move(onFinished);
  loadNext();
}

void SoundFileLoader::loadNext() {
  auto next = _queue.begin();
  while (next != _queue.end() && next->second.empty()) next = _queue.erase(next);
  if (next == _queue.end()) {
    // Moved out before the call, so a new callback set from inside it is not wiped.
    auto done = std::move(_onFinished);
    _onFinished = nullptr;
    if (done) done(_loaded);
    return;
  }
  _current = next->first;
  // The load callback checks this weak reference before it touches the loader, so a result that
  // comes after the loader is gone is dropped.
  std::weak_ptr<bool> alive = _alive;
  auto holder = std::make_shared<std::shared_ptr<platform::Sound>>();
  *holder = platform::Sound::load(next->second, [this, alive, holder](const platform::SoundLoadResult& r) {
    if (alive.expired()) return;
    if (r.ok) _loaded[_current] = *holder;
    _queue.erase(_current);
    loadNext();
  });
}

void SoundFileLoader::dispose() {
  _queue.clear();
  _loaded.clear();
  _onFinished = nullptr;
}
