#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/pool/IPoolable.h"
#include "core/utils/Vec2.h"
#include "platform/display/Mesh.h"
#include "platform/display/Rectangle.h"

// A textured band along a run of surface points reaching `height` pixels
// into the ground: 2n vertices, 2(n - 1) triangles. Made in advance per
// surface type and refilled by init for each run it draws.
class TrackMesh : public platform::Mesh, public IPoolable {
 public:
  // textureKey is the surface type and the pool id; the texture is the
  // type's picture (an atlas sub-texture, so texture coordinates run 0..1 of it).
  TrackMesh(std::string textureKey, platform::TexturePtr texture);

  // directions: one per point (any length); verts: points in pixels relative
  // to the mesh; height in pixels. Throws "Directions not setup correctly"
  // when the counts differ.
  void init(const std::vector<Vec2>& directions, const std::vector<Vec2>& verts, double height);

  const std::string& id() const { return _id; }
  std::string poolId() const override { return _id; }
  const platform::Rectangle& uvRegion() const { return _uvRegion; }
  void onGotActive() override;
  void onReturnedToPool() override {}
  void dispose() override { platform::Mesh::dispose(); }

 private:
  std::string _id;
  platform::Rectangle _uvRegion;
};

using TrackMeshPtr = std::shared_ptr<TrackMesh>;
