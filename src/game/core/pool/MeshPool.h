#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/pool/IPoolable.h"

// A pool over a set of objects made in advance (the track meshes of one
// surface type). When every object is in use it reports the shortage through
// the crash reporter and, when it has a maker, makes one more that then
// belongs to the pool, so a long track still draws.
class MeshPool {
 public:
  using Maker = std::function<std::shared_ptr<IPoolable>()>;

  MeshPool(std::string id, std::vector<std::shared_ptr<IPoolable>> objects, Maker maker = {});
  MeshPool(const MeshPool&) = delete;
  MeshPool& operator=(const MeshPool&) = delete;

  // nullptr only when the pool is exhausted and has no maker.
  std::shared_ptr<IPoolable> getNextObject();
  void freeObject(IPoolable* object);
  void dispose();

  const std::string& id() const { return _id; }
  int size() const { return static_cast<int>(_objects.size()); }
  int freeCount() const { return static_cast<int>(_free.size()); }

 private:
  std::string _id;
  std::vector<std::shared_ptr<IPoolable>> _objects;
  std::deque<std::shared_ptr<IPoolable>> _free;
  Maker _maker;
};
