/*
 * Hands out objects from the front of a free queue and takes them back at its end. The full list
 * in _objects also covers those in use, which is how freeObject recognises its own.
 */
#include "core/pool/MeshPool.h"

#include <algorithm>

#include "core/logging/Logger.h"

MeshPool::MeshPool(std::string id, std::vector<std::shared_ptr<IPoolable>> objects, Maker maker)
    : _id(std::move(id)), _maker(std::move(maker)) {
  for (auto& o : objects) {
    if (!o) continue;
    // An object listed twice enters once; otherwise two users could hold it at the same time.
    if (std::any_of(_objects.begin(), _objects.end(), [&](const auto& k) { return k == o; })) continue;
    _objects.push_back(o);
    _free.push_back(o);
  }
}

std::shared_ptr<IPoolable> MeshPool::getNextObject() {
  if (_free.empty()) {
    // Reported like a crash, so a shortage is seen, but the game goes on.
    Logger::ReportCrash(_id + " cache has not enough objects.");
    std::shared_ptr<IPoolable> made = _maker ? _maker() : nullptr;
    if (!made) return nullptr;
    _objects.push_back(made);
    // The extra object goes straight to the caller and joins the free queue only when it is given
    // back.
    made->onGotActive();
    return made;
  }
  auto next = _free.front();
  _free.pop_front();
  next->onGotActive();
  return next;
}

void MeshPool::freeObject(IPoolable* object) {
  auto it = std::find_if(_objects.begin(), _objects.end(), [&](const auto& o) { return o.get() == object; });
  // The code below dereferences it, so it relies on LogCrash not returning.
  if (it == _objects.end()) Logger::LogCrash("Object does not belong to this cachepool.");
  if (std::any_of(_free.begin(), _free.end(), [&](const auto& o) { return o.get() == object; })) return;
  _free.push_back(*it);
  object->onReturnedToPool();
}

void MeshPool::dispose() {
  // The lists are emptied first, so the pool already counts nothing while the objects are
  // disposed.
  auto objects = std::move(_objects);
  _objects.clear();
  _free.clear();
  for (auto& o : objects) o->dispose();
}
