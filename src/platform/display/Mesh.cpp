/*
 * Stores triangle geometry, answers bounds and hit queries on it, and hands it to the painter.
 * Changes to positions or the vertex count mark the cached bounds dirty, and localBounds
 * recomputes them on the next request. Indices are accepted unchecked, so hitTest and render test
 * them against the vertex count before use.
 */
#include "platform/display/Mesh.h"

#include <algorithm>

#include "platform/display/Painter.h"

namespace platform {
namespace {
std::uint32_t straight(std::uint32_t rgb, float alpha) {
  auto a = static_cast<std::uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
  return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16) | (a << 24);
}
// Twice the signed area of triangle abc; the sign tells on which side of line ab the point c lies.
float cross(Point a, Point b, Point c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }
}  // namespace

Mesh::Mesh(TexturePtr texture) : _texture(std::move(texture)) {}

void Mesh::reset(int nv, int ni) {
  _vertices.clear();
  _indices.clear();
  _vertices.reserve(static_cast<size_t>(std::max(nv, 0)));
  _indices.reserve(static_cast<size_t>(std::max(ni, 0)));
  _boundsDirty = true;
}

void Mesh::setNumVertices(int n) {
  // New vertices start at the origin in opaque white. Shrinking leaves the indices alone, and
  // render draws nothing while one of them points past the end.
  _vertices.resize(static_cast<size_t>(std::max(n, 0)), Vertex{0, 0, 0, 0, 0xFFFFFFFFu});
  _boundsDirty = true;
}

int Mesh::addVertex(float x, float y, float u, float v, std::uint32_t rgb, float alpha) {
  _vertices.push_back({x, y, u, v, straight(rgb, alpha)});
  _boundsDirty = true;
  return numVertices() - 1;
}

void Mesh::setVertexPosition(int i, float x, float y) {
  if (i < 0 || i >= numVertices()) return;
  _vertices[static_cast<size_t>(i)].x = x;
  _vertices[static_cast<size_t>(i)].y = y;
  _boundsDirty = true;
}

void Mesh::setTexCoords(int i, float u, float v) {
  if (i < 0 || i >= numVertices()) return;
  _vertices[static_cast<size_t>(i)].u = u;
  _vertices[static_cast<size_t>(i)].v = v;
}

void Mesh::setVertexColor(int i, std::uint32_t rgb, float alpha) {
  if (i >= 0 && i < numVertices()) _vertices[static_cast<size_t>(i)].color = straight(rgb, alpha);
}

void Mesh::setColor(std::uint32_t rgb) {
  // Replaces the colour bytes and keeps each vertex's own alpha.
  for (auto& v : _vertices) v.color = (v.color & 0xFF000000u) | (straight(rgb, 1) & 0x00FFFFFFu);
}

Point Mesh::vertexPosition(int i) const {
  if (i < 0 || i >= numVertices()) return {};
  return {_vertices[static_cast<size_t>(i)].x, _vertices[static_cast<size_t>(i)].y};
}

void Mesh::addTriangle(int a, int b, int c) {
  // Indices are stored in 16 bits, so callers must stay within 0 to 65535.
  _indices.push_back(static_cast<std::uint16_t>(a));
  _indices.push_back(static_cast<std::uint16_t>(b));
  _indices.push_back(static_cast<std::uint16_t>(c));
}

void Mesh::setIndices(std::vector<std::uint16_t> indices) { _indices = std::move(indices); }

Rectangle Mesh::localBounds() const {
  if (_boundsDirty) {
    if (_vertices.empty()) {
      _bounds = {};
    } else {
      float l = _vertices[0].x, t = _vertices[0].y, r = l, b = t;
      for (const auto& v : _vertices) {
        l = std::min(l, v.x);
        t = std::min(t, v.y);
        r = std::max(r, v.x);
        b = std::max(b, v.y);
      }
      _bounds = {l, t, r - l, b - t};
    }
    _boundsDirty = false;
  }
  return _bounds;
}

DisplayObject* Mesh::hitTest(Point p) {
  if (!visible() || !touchable()) return nullptr;
  // Inside any triangle (either winding).
  for (size_t i = 0; i + 2 < _indices.size(); i += 3) {
    size_t ia = _indices[i], ib = _indices[i + 1], ic = _indices[i + 2];
    // Skips just the malformed triangle, whereas render gives up on the whole mesh.
    if (ia >= _vertices.size() || ib >= _vertices.size() || ic >= _vertices.size()) continue;
    Point a{_vertices[ia].x, _vertices[ia].y}, b{_vertices[ib].x, _vertices[ib].y}, c{_vertices[ic].x, _vertices[ic].y};
    float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    // A point is outside when the signs are mixed. For (0,0), (10,0), (0,10), the point (2,2)
    // gives 20, 60, 20 and hits, while (20,2) gives 20, -120, 200 and misses. Zeros count for
    // neither side, so edges hit.
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return this;
  }
  return nullptr;
}

void Mesh::render(Painter& painter) {
  if (_vertices.empty() || _indices.empty()) return;
  for (std::uint16_t i : _indices)
    if (i >= _vertices.size()) return;  // malformed: draw nothing rather than garbage
  // The remapping works on a copy, or each frame would shrink the stored coordinates further.
  // Keeping the buffer as a member reuses its capacity.
  _scratch = _vertices;
  if (_texture) {
    Rectangle uv = _texture->uvRect();
    for (auto& v : _scratch) {
      // Maps 0..1 into the texture's part of its root: with uv.x 0.5 and uv.width 0.25, u = 1
      // becomes 0.75.
      v.u = uv.x + v.u * uv.width;
      v.v = uv.y + v.v * uv.height;
    }
  }
  painter.drawTriangles(_texture ? _texture->root().get() : nullptr, _smoothing, _scratch.data(), numVertices(),
                        _indices.data(), numIndices(), 1);
}

}  // namespace platform
