#include "core/pool/ObjectPoolProvider.h"

#include <stdexcept>

#include "core/logging/Logger.h"

namespace {
std::string noPool(const std::string& id) { return "getNextObjectFromPool: pool " + id + " does not exist"; }
}  // namespace

ObjectPoolProvider& ObjectPoolProvider::Instance() {
  static ObjectPoolProvider* provider = new ObjectPoolProvider();
  return *provider;
}

void ObjectPoolProvider::createNewPool(const std::string& poolid, ObjectPool::Factory factory, bool canBeFlushed) {
  if (hasPool(poolid)) throw std::logic_error("pool " + poolid + " already exists");
  _pools[poolid] = std::make_unique<ObjectPool>(poolid, std::move(factory), canBeFlushed);
}

ObjectPool* ObjectPoolProvider::pool(const std::string& poolid) {
  auto it = _pools.find(poolid);
  return it == _pools.end() ? nullptr : it->second.get();
}

std::shared_ptr<IPoolable> ObjectPoolProvider::getNextObjectFromPool(const std::string& poolid) {
  ObjectPool* p = pool(poolid);
  if (!p) throw std::logic_error(noPool(poolid));
  return p->getNextObject();
}

std::shared_ptr<IPoolable> ObjectPoolProvider::tryGetNextObjectFromPool(const std::string& poolid) {
  ObjectPool* p = pool(poolid);
  if (!p) {
    Logger::LogError(noPool(poolid));
    return nullptr;
  }
  return p->getNextObject();
}

void ObjectPoolProvider::freeObjectFromPool(const std::shared_ptr<IPoolable>& object) {
  if (!object) return;
  ObjectPool* p = pool(object->poolId());
  if (!p) throw std::logic_error(noPool(object->poolId()));
  p->freeObject(object);
}

void ObjectPoolProvider::flush() {
  for (auto it = _pools.begin(); it != _pools.end();) {
    if (it->second->canBeFlushed()) {
      it->second->dispose();
      it = _pools.erase(it);
    } else {
      ++it;
    }
  }
}

void ObjectPoolProvider::dispose() {
  for (auto& [id, p] : _pools) p->dispose();
  _pools.clear();
}
