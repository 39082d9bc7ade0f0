/*
 * Lends objects from a queue and records each one made in _objects, so that returns can be checked
 * and dispose reaches those still lent out. The factory runs only when the queue is empty, so the
 * number of objects settles at the highest number in use at once.
 */
#include "core/pool/ObjectPool.h"

#include <algorithm>

#include "core/logging/Logger.h"
#include "core/pool/PoolableClip.h"

ObjectPool::ObjectPool(std::string id, Factory factory, bool canBeFlushed)
    : _id(std::move(id)), _factory(std::move(factory)), _canBeFlushed(canBeFlushed) {}

// Only drops the pool's references; dispose is not called from here.
ObjectPool::~ObjectPool() = default;

bool ObjectPool::isFree(const IPoolable* object) const {
  return std::any_of(_free.begin(), _free.end(), [&](const auto& o) { return o.get() == object; });
}

std::shared_ptr<IPoolable> ObjectPool::getNextObject() {
  if (_free.empty()) {
    std::shared_ptr<IPoolable> made = _factory ? _factory() : nullptr;
    if (!made) Logger::LogCrash("pool " + _id + " could not make an object");
    _objects.push_back(made);
    // A new object passes through the queue too, so new and reused ones leave by the same steps
    // below.
    _free.push_back(made);
  }
  std::shared_ptr<IPoolable> next = _free.front();
  _free.pop_front();
  next->onGotActive();
  return next;
}

void ObjectPool::freeObject(IPoolable* object) {
  auto it = std::find_if(_objects.begin(), _objects.end(), [&](const auto& o) { return o.get() == object; });
  if (it == _objects.end()) Logger::LogCrash("Object does not belong to this cachepool.");
  // A second entry in the queue would let two users receive the same object.
  if (isFree(object)) return;
  // Already counted as free when onReturnedToPool runs.
  _free.push_back(*it);
  object->onReturnedToPool();
}

void ObjectPool::dispose() {
  std::vector<std::shared_ptr<IPoolable>> objects;
  objects.swap(_objects);
  _free.clear();
  for (auto& o : objects) {
    // Pooled clips refuse disposal; their resources are released instead.
    if (auto* clip = dynamic_cast<PoolableClip*>(o.get())) clip->release();
    else o->dispose();
  }
}
