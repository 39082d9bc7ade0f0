#pragma once
#include <cstdint>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/RenderBackend.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureSmoothing.h"

namespace platform {

// A textured triangle mesh filled by code: positions (points), texture
// coordinates (0..1 of the texture, which may be an atlas sub-texture),
// per-vertex colour and 16-bit triangle indices. It can be filled again in
// place (reset keeps the storage). Meshes using the same atlas page batch.
class Mesh : public DisplayObject {
 public:
  explicit Mesh(TexturePtr texture = nullptr);

  // Drops the geometry, keeps capacity; optionally reserves.
  void reset(int vertexCount = 0, int indexCount = 0);
  int numVertices() const { return static_cast<int>(_vertices.size()); }
  int numIndices() const { return static_cast<int>(_indices.size()); }
  void setNumVertices(int n);
  int addVertex(float x, float y, float u, float v, std::uint32_t rgb = 0xFFFFFF, float alpha = 1);
  void setVertexPosition(int i, float x, float y);
  void setTexCoords(int i, float u, float v);
  void setVertexColor(int i, std::uint32_t rgb, float alpha = 1);
  Point vertexPosition(int i) const;
  void addTriangle(int a, int b, int c);
  void setIndices(std::vector<std::uint16_t> indices);
  const std::vector<std::uint16_t>& indices() const { return _indices; }
  // Colour of every vertex (a tint on the texture).
  void setColor(std::uint32_t rgb);

  const TexturePtr& texture() const { return _texture; }
  void setTexture(TexturePtr t) { _texture = std::move(t); }
  TextureSmoothing smoothing() const { return _smoothing; }
  void setSmoothing(TextureSmoothing s) { _smoothing = s; }

  Rectangle localBounds() const override;
  DisplayObject* hitTest(Point local) override;
  void render(Painter& painter) override;

 private:
  std::vector<Vertex> _vertices;  // colour: straight RGBA bytes
  std::vector<std::uint16_t> _indices;
  std::vector<Vertex> _scratch;
  TexturePtr _texture;
  TextureSmoothing _smoothing = TextureSmoothing::Bilinear;
  mutable Rectangle _bounds;
  mutable bool _boundsDirty = true;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace platform
