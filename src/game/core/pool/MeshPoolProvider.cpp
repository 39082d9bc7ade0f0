/*
 * Finds pools by id and forwards taking and giving back to them. An object is given back by its
 * own poolId, which must therefore equal the id it was taken under. For an unknown id getPool
 * answers nullptr, while taking and giving back go through poolFor, which reports a crash.
 */
#include "core/pool/MeshPoolProvider.h"

#include "core/logging/Logger.h"

MeshPoolProvider& MeshPoolProvider::Instance() {
  static MeshPoolProvider provider;
  return provider;
}

bool MeshPoolProvider::createNewPool(const std::string& poolid, std::vector<std::shared_ptr<IPoolable>> objects,
                                     MeshPool::Maker maker) {
  // Checked before the assignment below, which would otherwise destroy the registered pool along
  // with its record of objects in use.
  if (_pools.count(poolid)) {
    Logger::LogError("pool " + poolid + " already exists");
    return false;
  }
  _pools[poolid] = std::make_unique<MeshPool>(poolid, std::move(objects), std::move(maker));
  return true;
}

MeshPool* MeshPoolProvider::getPool(const std::string& poolid) const {
  auto it = _pools.find(poolid);
  return it == _pools.end() ? nullptr : it->second.get();
}

MeshPool& MeshPoolProvider::poolFor(const std::string& poolid) {
  auto it = _pools.find(poolid);
  if (it == _pools.end()) Logger::LogCrash("getNextObjectFromPool: pool " + poolid + " does not exist");
  return *it->second;
}

std::shared_ptr<IPoolable> MeshPoolProvider::getNextObjectFromPool(const std::string& poolid) {
  return poolFor(poolid).getNextObject();
}

void MeshPoolProvider::freeObjectFromPool(IPoolable* object) {
  if (object) poolFor(object->poolId()).freeObject(object);
}

void MeshPoolProvider::dispose() {
  // The registry is empty before the first pool is disposed, so no lookup finds a pool being torn
  // down.
  auto pools = std::move(_pools);
  _pools.clear();
  for (auto& [id, pool] : pools) pool->dispose();
}
