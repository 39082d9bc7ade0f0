#include "displayextension/TrackMeshPools.h"

#include <algorithm>

#include "core/logging/Logger.h"

TrackMeshPools& TrackMeshPools::Instance() {
  static TrackMeshPools pools;
  return pools;
}

void TrackMeshPools::createNewPool(const std::string& id, int count, MeshMaker maker) {
  Pool pool;
  pool.maker = std::move(maker);
  for (int i = 0; i < count; ++i) {
    TrackMeshPtr mesh = pool.maker(id);
    pool.all.push_back(mesh);
    pool.free.push_back(mesh);
  }
  _pools[id] = std::move(pool);
}

TrackMeshPtr TrackMeshPools::getNextObjectFromPool(const std::string& id) {
  auto it = _pools.find(id);
  if (it == _pools.end()) Logger::LogCrash("getNextObjectFromPool: pool " + id + " does not exist");
  Pool& pool = it->second;
  if (pool.free.empty()) {
    Logger::LogWarning(id + " cache has not enough objects. Growing to " + std::to_string(pool.all.size() + 1));
    TrackMeshPtr mesh = pool.maker(id);
    pool.all.push_back(mesh);
    pool.free.push_back(mesh);
  }
  TrackMeshPtr mesh = pool.free.front();
  pool.free.erase(pool.free.begin());
  mesh->onGotActive();
  return mesh;
}

void TrackMeshPools::freeObjectFromPool(const TrackMeshPtr& mesh) {
  if (!mesh) return;
  auto it = _pools.find(mesh->poolId());
  if (it == _pools.end() || std::find(it->second.all.begin(), it->second.all.end(), mesh) == it->second.all.end()) {
    Logger::LogCrash("Object does not belong to this cachepool.");
  }
  Pool& pool = it->second;
  if (std::find(pool.free.begin(), pool.free.end(), mesh) != pool.free.end()) return;
  pool.free.push_back(mesh);
  mesh->onReturnedToPool();
}

int TrackMeshPools::freeCount(const std::string& id) const {
  auto it = _pools.find(id);
  return it == _pools.end() ? 0 : static_cast<int>(it->second.free.size());
}

int TrackMeshPools::size(const std::string& id) const {
  auto it = _pools.find(id);
  return it == _pools.end() ? 0 : static_cast<int>(it->second.all.size());
}
