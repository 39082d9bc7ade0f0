#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/pool/IPoolable.h"

// A pool of objects of one kind, made on demand by its factory. It hands out
// the object that has been free longest, makes a new one only when none is
// free, and never shrinks.
class ObjectPool {
 public:
  using Factory = std::function<std::shared_ptr<IPoolable>()>;

  ObjectPool(std::string id, Factory factory, bool canBeFlushed);
  ~ObjectPool();
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  std::shared_ptr<IPoolable> getNextObject();
  // Refuses an object the pool did not make ("Object does not belong to this
  // cachepool."); an object that is already free is ignored.
  void freeObject(IPoolable* object);
  // Disposes every object made, free or in use, and forgets them.
  void dispose();

  const std::string& id() const { return _id; }
  bool canBeFlushed() const { return _canBeFlushed; }
  int instanceCount() const { return static_cast<int>(_objects.size()); }
  int freeCount() const { return static_cast<int>(_free.size()); }

 private:
  bool isFree(const IPoolable* object) const;
  std::string _id;
  Factory _factory;
  bool _canBeFlushed;
  std::vector<std::shared_ptr<IPoolable>> _objects;
  std::deque<std::shared_ptr<IPoolable>> _free;  // oldest free first
};
