#pragma once
#include <functional>
#include <memory>
#include <string>

#include "displayextension/TrackMesh.h"

// The track meshes' view of the mesh pools: it keeps no pools of its own,
// every call goes to MeshPoolProvider, the one registry of mesh pools, and
// hands out TrackMesh instead of IPoolable. The warm-up fills one pool per
// surface type in advance; a pool that runs out reports it and grows by one
// mesh (a long legal track, two "part19" and a "part18", needs more than the
// 200 made at start-up).
class TrackMeshPools {
 public:
  using MeshMaker = std::function<TrackMeshPtr(const std::string& type)>;

  static TrackMeshPools& Instance();

  // Registers the pool `id` with `count` meshes made by maker, which also
  // makes the meshes of a shortage. A pool `id` that exists already is
  // refused and logged ("pool <id> already exists"); answers whether it was made.
  bool createNewPool(const std::string& id, int count, MeshMaker maker);
  // The mesh free longest; a pool id that does not exist is an error.
  TrackMeshPtr getNextObjectFromPool(const std::string& id);
  // Back to its pool; a mesh already free is ignored, a stranger is an error.
  void freeObjectFromPool(const TrackMeshPtr& mesh);
  bool hasPool(const std::string& id) const;
  int freeCount(const std::string& id) const;
  int size(const std::string& id) const;
  // Disposes and unregisters every mesh pool.
  void clear();

 private:
  TrackMeshPools() = default;
};
