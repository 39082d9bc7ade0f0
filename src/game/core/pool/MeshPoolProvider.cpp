#include "core/pool/MeshPoolProvider.h"

#include <stdexcept>

#include "core/logging/Logger.h"

namespace {
std::string noPool(const std::string& id) { return "getNextObjectFromPool: pool " + id + " does not exist"; }
}  // namespace

MeshPoolProvider& MeshPoolProvider::Instance() {
  static MeshPoolProvider* provider = new MeshPoolProvider();
  return *provider;
}

bool MeshPoolProvider::createNewPool(const std::string& poolid, std::vector<std::shared_ptr<IPoolable>> objects,
                                     ObjectPool::Factory extra) {
  if (hasPool(poolid)) {
    Logger::LogError("pool " + poolid + " already exists; the second one is skipped");
    return false;
  }
  _pools[poolid] = std::make_unique<MeshPool>(poolid, std::move(objects), std::move(extra));
  return true;
}

MeshPool* MeshPoolProvider::pool(const std::string& poolid) {
  auto it = _pools.find(poolid);
  return it == _pools.end() ? nullptr : it->second.get();
}

std::shared_ptr<IPoolable> MeshPoolProvider::getNextObjectFromPool(const std::string& poolid) {
  MeshPool* p = pool(poolid);
  if (!p) throw std::logic_error(noPool(poolid));
  return p->getNextObject();
}

void MeshPoolProvider::freeObjectFromPool(const std::shared_ptr<IPoolable>& object) {
  if (!object) return;
  MeshPool* p = pool(object->poolId());
  if (!p) throw std::logic_error(noPool(object->poolId()));
  p->freeObject(object);
}

void MeshPoolProvider::dispose() {
  for (auto& [id, p] : _pools) p->dispose();
  _pools.clear();
}
