#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/pool/MeshPool.h"

// The registry of mesh pools by id (one per track surface type). A second
// pool under an id that exists (duplicate segment-type ids from the server)
// is logged and skipped, so the warm-up goes on.
class MeshPoolProvider {
 public:
  static MeshPoolProvider& Instance();

  // False when the id exists already (logged, nothing changes).
  bool createNewPool(const std::string& poolid, std::vector<std::shared_ptr<IPoolable>> objects,
                     ObjectPool::Factory extra = nullptr);
  bool hasPool(const std::string& poolid) const { return _pools.count(poolid) != 0; }
  MeshPool* pool(const std::string& poolid);
  std::shared_ptr<IPoolable> getNextObjectFromPool(const std::string& poolid);
  void freeObjectFromPool(const std::shared_ptr<IPoolable>& object);
  void dispose();

 private:
  MeshPoolProvider() = default;
  std::map<std::string, std::unique_ptr<MeshPool>> _pools;
};
