#pragma once
#include <map>
#include <memory>
#include <string>

#include "core/pool/ObjectPool.h"

// The registry of object pools by id. The refusals (a pool made twice, an id
// without a pool, an object of another pool) throw std::logic_error with
// their texts; tryGetNextObjectFromPool is for ids that come from server
// data: it logs and answers none instead.
class ObjectPoolProvider {
 public:
  static ObjectPoolProvider& Instance();

  void createNewPool(const std::string& poolid, ObjectPool::Factory factory, bool canBeFlushed);
  template <typename T>
  void createNewPool(const std::string& poolid, bool canBeFlushed) {
    createNewPool(poolid, [] { return std::static_pointer_cast<IPoolable>(std::make_shared<T>()); }, canBeFlushed);
  }
  bool hasPool(const std::string& poolid) const { return _pools.count(poolid) != 0; }
  ObjectPool* pool(const std::string& poolid);

  std::shared_ptr<IPoolable> getNextObjectFromPool(const std::string& poolid);
  std::shared_ptr<IPoolable> tryGetNextObjectFromPool(const std::string& poolid);
  template <typename T>
  std::shared_ptr<T> getNext(const std::string& poolid) {
    return std::dynamic_pointer_cast<T>(getNextObjectFromPool(poolid));
  }
  void freeObjectFromPool(const std::shared_ptr<IPoolable>& object);
  void flush();    // disposes the flushable pools
  void dispose();  // disposes every pool

 private:
  ObjectPoolProvider() = default;
  std::map<std::string, std::unique_ptr<ObjectPool>> _pools;
};
