#pragma once
#include <vector>

#include "core/pool/ObjectPool.h"

// A fixed set of objects made in advance (the track meshes of one surface
// type). When every object is in use, the shortage is logged and reported
// and, when the pool has a factory, one more object like the others is made
// and joins the set, so the track still draws.
class MeshPool : public ObjectPool {
 public:
  MeshPool(std::string id, std::vector<std::shared_ptr<IPoolable>> objects, Factory extra = nullptr);
  std::shared_ptr<IPoolable> getNextObject();
};
