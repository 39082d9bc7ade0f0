#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "displayextension/TrackMesh.h"

// Pools of surface meshes, one per surface type, filled in advance. A pool
// that runs out grows by one mesh and says so in the log: a long legal track
// (two "part19" and a "part18") needs more than the 200 made at start-up.
class TrackMeshPools {
 public:
  using MeshMaker = std::function<TrackMeshPtr(const std::string& type)>;

  static TrackMeshPools& Instance();

  // Replaces the pool `id` with `count` meshes made by maker.
  void createNewPool(const std::string& id, int count, MeshMaker maker);
  // The mesh free longest; a pool id that does not exist is an error.
  TrackMeshPtr getNextObjectFromPool(const std::string& id);
  // Back to its pool; a mesh already free is ignored, a stranger is an error.
  void freeObjectFromPool(const TrackMeshPtr& mesh);
  bool hasPool(const std::string& id) const { return _pools.count(id) > 0; }
  int freeCount(const std::string& id) const;
  int size(const std::string& id) const;
  void clear() { _pools.clear(); }

 private:
  struct Pool {
    MeshMaker maker;
    std::vector<TrackMeshPtr> all;
    std::vector<TrackMeshPtr> free;  // front = free longest
  };
  std::map<std::string, Pool> _pools;
};
