#include "core/pool/MeshPool.h"

#include "core/logging/Logger.h"

MeshPool::MeshPool(std::string id, std::vector<std::shared_ptr<IPoolable>> objects, Factory extra)
    : ObjectPool(std::move(id), nullptr, false) {
  for (auto& o : objects) {
    if (o && !owns(o.get())) adopt(std::move(o));
  }
  _factory = std::move(extra);
}

std::shared_ptr<IPoolable> MeshPool::getNextObject() {
  if (_free.empty()) Logger::ReportCrash(_id + " cache has not enough objects.");
  return ObjectPool::getNextObject();
}
