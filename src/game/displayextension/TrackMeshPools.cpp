/*
 * Adapts the shared mesh pool registry to track meshes: creation wraps a typed maker for the
 * registry, and retrieval casts the pooled object back. No state is held here, so changes made
 * through the registry directly show up in these methods too.
 */
#include "displayextension/TrackMeshPools.h"

#include <vector>

#include "core/logging/Logger.h"
#include "core/pool/MeshPoolProvider.h"

TrackMeshPools& TrackMeshPools::Instance() {
  static TrackMeshPools pools;
  return pools;
}

bool TrackMeshPools::createNewPool(const std::string& id, int count, MeshMaker maker) {
  MeshPoolProvider& provider = MeshPoolProvider::Instance();
  if (provider.hasPool(id)) return provider.createNewPool(id, {});  // logs the refusal
  // Calling an empty std::function would throw, so it is refused before the first mesh is made.
  if (!maker) {
    Logger::LogError("TrackMeshPools: pool " + id + " has no mesh maker");
    return false;
  }
  std::vector<std::shared_ptr<IPoolable>> meshes;
  for (int i = 0; i < count; ++i) meshes.push_back(maker(id));
  // The maker and id are captured by value because the registry may call this after the arguments
  // are gone.
  return provider.createNewPool(id, std::move(meshes),
                                [maker, id]() -> std::shared_ptr<IPoolable> { return maker(id); });
}

TrackMeshPtr TrackMeshPools::getNextObjectFromPool(const std::string& id) {
  std::shared_ptr<IPoolable> next = MeshPoolProvider::Instance().getNextObjectFromPool(id);
  // The cast gives null both for a null object and for one of another type.
  auto mesh = std::dynamic_pointer_cast<TrackMesh>(next);
  if (!mesh) Logger::LogCrash("getNextObjectFromPool: pool " + id + " holds no track meshes");
  return mesh;
}

void TrackMeshPools::freeObjectFromPool(const TrackMeshPtr& mesh) {
  if (mesh) MeshPoolProvider::Instance().freeObjectFromPool(mesh.get());
}

bool TrackMeshPools::hasPool(const std::string& id) const { return MeshPoolProvider::Instance().hasPool(id); }

int TrackMeshPools::freeCount(const std::string& id) const {
  const MeshPool* pool = MeshPoolProvider::Instance().getPool(id);
  // An unknown pool counts as 0, the same answer as for an exhausted one.
  return pool ? pool->freeCount() : 0;
}

int TrackMeshPools::size(const std::string& id) const {
  const MeshPool* pool = MeshPoolProvider::Instance().getPool(id);
  return pool ? pool->size() : 0;
}

void TrackMeshPools::clear() { MeshPoolProvider::Instance().dispose(); }
