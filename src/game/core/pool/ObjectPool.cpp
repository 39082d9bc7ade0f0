#include "core/pool/ObjectPool.h"

#include <algorithm>
#include <stdexcept>

#include "core/logging/Logger.h"

ObjectPool::ObjectPool(std::string id, Factory factory, bool canBeFlushed)
    : _id(std::move(id)), _factory(std::move(factory)), _canBeFlushed(canBeFlushed) {}

void ObjectPool::adopt(std::shared_ptr<IPoolable> object) {
  _objects.push_back(object);
  _free.push_back(std::move(object));
}

bool ObjectPool::owns(const IPoolable* object) const {
  return std::any_of(_objects.begin(), _objects.end(), [object](const auto& o) { return o.get() == object; });
}

std::shared_ptr<IPoolable> ObjectPool::getNextObject() {
  if (_free.empty() && _factory) {
    if (auto made = _factory()) adopt(std::move(made));
  }
  if (_free.empty()) return nullptr;
  std::shared_ptr<IPoolable> next = _free.front();
  _free.pop_front();
  next->onGotActive();
  return next;
}

void ObjectPool::freeObject(const std::shared_ptr<IPoolable>& object) {
  if (!object || !owns(object.get())) throw std::logic_error("Object does not belong to this cachepool.");
  if (std::find(_free.begin(), _free.end(), object) != _free.end()) return;
  _free.push_back(object);
  object->onReturnedToPool();
}

void ObjectPool::dispose() {
  for (auto& o : _objects) {
    // Pooled clips refuse to be disposed; they are simply let go.
    try {
      o->dispose();
    } catch (const std::exception&) {
    }
  }
  _objects.clear();
  _free.clear();
}
