/*
 * Fills a mesh with a strip of quads, pairing each surface point with a second one pushed along
 * the ground normal.
 */
#include "displayextension/TrackMesh.h"

#include <stdexcept>

#include "core/utils/TrackMeshDirections.h"

TrackMesh::TrackMesh(std::string textureKey, platform::TexturePtr texture)
    : platform::Mesh(std::move(texture)), _id(std::move(textureKey)), _uvRegion{0, 0, 1, 1} {
  // A placeholder triangle until the first init.
  addVertex(0, 0, 0, 0);
  addVertex(1, 0, 1, 0);
  addVertex(0, 1, 0, 1);
  addTriangle(0, 1, 2);
}

void TrackMesh::init(const std::vector<Vec2>& directions, const std::vector<Vec2>& verts, double height) {
  if (directions.size() != verts.size()) throw std::invalid_argument("Directions not setup correctly");
  // A pooled mesh may still carry display state from its last use, so it is set back here.
  setVisible(true);
  setAlpha(1);
  setRotation(0);
  const int n = static_cast<int>(verts.size());
  reset(2 * n, n > 1 ? 6 * (n - 1) : 0);
  const float inset = 0.05f * _uvRegion.width;
  for (int i = 0; i < n; ++i) {
    const Vec2& p = verts[static_cast<size_t>(i)];
    const Vec2 normal = TrackMeshDirections::get90DegreeRotation(directions[static_cast<size_t>(i)]);
    // u alternates between the inset edges, 0.05 and 0.95 for a region of width 1, so neighbouring
    // quads mirror the picture and meet without a jump.
    const float u = _uvRegion.x + inset + (_uvRegion.width - 2 * inset) * static_cast<float>(i % 2);
    addVertex(static_cast<float>(p.x), static_cast<float>(p.y), u, _uvRegion.y);
    addVertex(static_cast<float>(p.x + normal.x * height), static_cast<float>(p.y + normal.y * height), u,
              _uvRegion.y + _uvRegion.height);
  }
  for (int i = 0; i + 1 < n; ++i) {
    // Even indices lie on the surface, odd ones in the ground; i = 1 gives (2, 3, 4) and (3, 5,
    // 4).
    const int k = 2 * i;
    addTriangle(k, k + 1, k + 2);
    addTriangle(k + 1, k + 3, k + 2);
  }
}

void TrackMesh::onGotActive() {
  setPivotX(0);
  setPivotY(0);
}
