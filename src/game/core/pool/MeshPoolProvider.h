#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/pool/MeshPool.h"

// The registry of mesh pools by pool id (one per track surface type), made
// on first use of Instance.
class MeshPoolProvider {
 public:
  static MeshPoolProvider& Instance();

  // A second pool under an id already registered is logged ("pool <id>
  // already exists") and skipped, so duplicate surface types in the server's
  // data do not stop the warm-up; answers whether the pool was made.
  bool createNewPool(const std::string& poolid, std::vector<std::shared_ptr<IPoolable>> objects,
                     MeshPool::Maker maker = {});
  bool hasPool(const std::string& poolid) const { return _pools.count(poolid) != 0; }
  MeshPool* getPool(const std::string& poolid) const;

  std::shared_ptr<IPoolable> getNextObjectFromPool(const std::string& poolid);
  void freeObjectFromPool(IPoolable* object);
  void dispose();

  MeshPoolProvider(const MeshPoolProvider&) = delete;
  MeshPoolProvider& operator=(const MeshPoolProvider&) = delete;

 private:
  MeshPoolProvider() = default;
  MeshPool& poolFor(const std::string& poolid);
  std::map<std::string, std::unique_ptr<MeshPool>> _pools;
};
