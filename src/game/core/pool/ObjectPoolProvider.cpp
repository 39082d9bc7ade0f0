/*
 * Keeps one ObjectPool per id, passes requests on to it and removes pools either selectively
 * through flush or altogether through dispose. Unlike the mesh pool registry, it treats a
 * duplicate id as a crash. Both removals also dispose objects still in use, and a removed id must
 * be registered again before anything can be taken from or given back to it.
 */
#include "core/pool/ObjectPoolProvider.h"

#include "core/logging/Logger.h"

ObjectPoolProvider& ObjectPoolProvider::Instance() {
  static ObjectPoolProvider provider;
  return provider;
}

void ObjectPoolProvider::createNewPool(const std::string& poolid, ObjectPool::Factory poolClass, bool canBeFlushed) {
  if (_pools.count(poolid)) Logger::LogCrash("pool " + poolid + " already exists");
  _pools[poolid] = std::make_unique<ObjectPool>(poolid, std::move(poolClass), canBeFlushed);
}

ObjectPool* ObjectPoolProvider::getPool(const std::string& poolid) const {
  auto it = _pools.find(poolid);
  return it == _pools.end() ? nullptr : it->second.get();
}

// The operation only labels the crash message; it does not affect the lookup.
ObjectPool& ObjectPoolProvider::poolFor(const std::string& poolid, const char* operation) {
  auto it = _pools.find(poolid);
  if (it == _pools.end()) Logger::LogCrash(std::string(operation) + ": pool " + poolid + " does not exist");
  return *it->second;
}

std::shared_ptr<IPoolable> ObjectPoolProvider::getNextObjectFromPool(const std::string& poolid) {
  return poolFor(poolid, "getNextObjectFromPool").getNextObject();
}

void ObjectPoolProvider::freeObjectFromPool(IPoolable* object) {
  // Null is ignored here because the next step reads the object's poolId.
  if (!object) return;
  // The same refusal text as for taking: the id names no pool.
  poolFor(object->poolId(), "getNextObjectFromPool").freeObject(object);
}

void ObjectPoolProvider::flush() {
  for (auto it = _pools.begin(); it != _pools.end();) {
    if (it->second->canBeFlushed()) {
      // Moved out before the erase, which would otherwise destroy the pool before it could dispose
      // its objects.
      auto pool = std::move(it->second);
      // erase answers the following entry, so this branch must not advance the iterator again.
      it = _pools.erase(it);
      pool->dispose();
    } else {
      ++it;
    }
  }
}

void ObjectPoolProvider::dispose() {
  auto pools = std::move(_pools);
  _pools.clear();
  for (auto& [id, pool] : pools) pool->dispose();
}
