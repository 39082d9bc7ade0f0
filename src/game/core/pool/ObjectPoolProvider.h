#pragma once
#include <map>
#include <memory>
#include <string>

#include "core/pool/ObjectPool.h"

// The registry of object pools by pool id, made on first use of Instance.
class ObjectPoolProvider {
 public:
  static ObjectPoolProvider& Instance();

  // An id that is already registered is refused ("pool <id> already exists").
  void createNewPool(const std::string& poolid, ObjectPool::Factory poolClass, bool canBeFlushed);
  template <typename T>
  void createNewPool(const std::string& poolid, bool canBeFlushed) {
    createNewPool(
        poolid, [] { return std::static_pointer_cast<IPoolable>(std::make_shared<T>()); }, canBeFlushed);
  }
  bool hasPool(const std::string& poolid) const { return _pools.count(poolid) != 0; }
  ObjectPool* getPool(const std::string& poolid) const;

  std::shared_ptr<IPoolable> getNextObjectFromPool(const std::string& poolid);
  template <typename T>
  std::shared_ptr<T> getNextObjectFromPoolAs(const std::string& poolid) {
    return std::dynamic_pointer_cast<T>(getNextObjectFromPool(poolid));
  }
  void freeObjectFromPool(IPoolable* object);
  // Disposes and unregisters every flushable pool.
  void flush();
  // Disposes and unregisters every pool.
  void dispose();

  ObjectPoolProvider(const ObjectPoolProvider&) = delete;
  ObjectPoolProvider& operator=(const ObjectPoolProvider&) = delete;

 private:
  ObjectPoolProvider() = default;
  ObjectPool& poolFor(const std::string& poolid, const char* operation);
  std::map<std::string, std::unique_ptr<ObjectPool>> _pools;
};
