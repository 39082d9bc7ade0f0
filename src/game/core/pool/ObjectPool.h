#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/pool/IPoolable.h"

// A pool of objects of one kind, made on demand by its factory and never
// shrinking. Taking answers the object that has been free longest.
class ObjectPool {
 public:
  using Factory = std::function<std::shared_ptr<IPoolable>()>;
  ObjectPool(std::string id, Factory factory, bool canBeFlushed);

  const std::string& id() const { return _id; }
  bool canBeFlushed() const { return _canBeFlushed; }
  int instanceCount() const { return static_cast<int>(_objects.size()); }
  std::size_t freeCount() const { return _free.size(); }

  std::shared_ptr<IPoolable> getNextObject();
  // Throws std::logic_error "Object does not belong to this cachepool." for
  // an object this pool did not make; an object already free is ignored.
  void freeObject(const std::shared_ptr<IPoolable>& object);
  // Disposes every object it made, free or in use, and forgets them.
  void dispose();

 protected:
  // A fixed pool has no factory; Mesh pools hand over their set.
  void adopt(std::shared_ptr<IPoolable> object);
  bool owns(const IPoolable* object) const;
  std::string _id;
  Factory _factory;
  bool _canBeFlushed;
  std::vector<std::shared_ptr<IPoolable>> _objects;
  std::deque<std::shared_ptr<IPoolable>> _free;
};
