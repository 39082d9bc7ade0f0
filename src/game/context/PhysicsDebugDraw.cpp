/*
 * Turns Box2D's debug callbacks into coloured triangles. Outlines go edge by edge through line,
 * which makes a thin quad of each edge, and filled areas go through fill, which makes a triangle
 * fan. Both scale metres to pixels and ask meshFor for a mesh with room. beginFrame has to run
 * before the world draws, otherwise the new shapes pile up on those of the last frame.
 */
#include "context/PhysicsDebugDraw.h"

#include <cmath>

namespace {
constexpr int MAX_MESH_VERTICES = 60000;  // 16-bit indices
constexpr int CIRCLE_STEPS = 16;

std::uint32_t rgb(const b2Color& c) {
  auto byte = [](float v) {
    // Clamping comes before scaling so that a channel cannot spill into its neighbour's bits: 1.2
    // gives 255, and 0.5 gives 127.5, rounded to 128.
    return static_cast<std::uint32_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255));
  };
  return (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}
}  // namespace

PhysicsDebugDraw::PhysicsDebugDraw(float drawScale)
    : _scale(drawScale), _container(std::make_shared<platform::Sprite>()) {
  _container->setTouchable(false);
}

void PhysicsDebugDraw::beginFrame() {
  // The mesh objects stay in the list and in the container, so the next frame refills them instead
  // of creating new ones.
  for (auto& m : _meshes) m->reset();
  _used = 0;
}

int PhysicsDebugDraw::triangleCount() const {
  int n = 0;
  for (const auto& m : _meshes) n += m->numIndices() / 3;
  return n;
}

platform::Mesh& PhysicsDebugDraw::meshFor(int vertices) {
  // A shape must fit whole into one mesh, because its indices count within that mesh. With 59998
  // vertices present, 4 more would make 60002, so drawing moves on to the next mesh, which is
  // either still empty since beginFrame or created below.
  if (_used < _meshes.size() && _meshes[_used]->numVertices() + vertices > MAX_MESH_VERTICES) ++_used;
  if (_used >= _meshes.size()) {
    _meshes.push_back(std::make_shared<platform::Mesh>(nullptr));
    _container->addChild(_meshes.back());
  }
  return *_meshes[_used];
}

void PhysicsDebugDraw::line(const b2Vec2& a, const b2Vec2& b, const b2Color& color) {
  const float ax = a.x * _scale, ay = a.y * _scale, bx = b.x * _scale, by = b.y * _scale;
  const float dx = bx - ax, dy = by - ay, len = std::sqrt(dx * dx + dy * dy);
  // A segment of no length has no direction, and the division by len below would fail.
  if (len <= 0) return;
  // The normal has half the line width: a band from (0,0) to (30,0) gets ny = 0.75 and so covers y
  // from -0.75 to 0.75.
  const float nx = -dy / len * LINE_WIDTH * 0.5f, ny = dx / len * LINE_WIDTH * 0.5f;
  platform::Mesh& m = meshFor(4);
  const std::uint32_t c = rgb(color);
  const int i = m.addVertex(ax + nx, ay + ny, 0, 0, c, color.a);
  m.addVertex(ax - nx, ay - ny, 0, 0, c, color.a);
  m.addVertex(bx + nx, by + ny, 0, 0, c, color.a);
  m.addVertex(bx - nx, by - ny, 0, 0, c, color.a);
  m.addTriangle(i, i + 1, i + 2);
  m.addTriangle(i + 1, i + 3, i + 2);
}

// Uses FILL_ALPHA instead of the colour's own alpha, so an outline drawn over the area stands out.
void PhysicsDebugDraw::fill(const b2Vec2* vertices, int32 count, const b2Color& color) {
  if (count < 3) return;
  platform::Mesh& m = meshFor(count);
  const std::uint32_t c = rgb(color);
  const int first = m.numVertices();
  for (int32 i = 0; i < count; ++i) m.addVertex(vertices[i].x * _scale, vertices[i].y * _scale, 0, 0, c, FILL_ALPHA);
  // A fan around the first vertex, right for convex outlines only. Five vertices give the offsets
  // (0,1,2), (0,2,3) and (0,3,4).
  for (int32 i = 1; i + 1 < count; ++i) m.addTriangle(first, first + i, first + i + 1);
}

void PhysicsDebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
  for (int32 i = 0; i < vertexCount; ++i) line(vertices[i], vertices[(i + 1) % vertexCount], color);
}

void PhysicsDebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
  fill(vertices, vertexCount, color);
  DrawPolygon(vertices, vertexCount, color);
}

void PhysicsDebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color) {
  b2Vec2 pts[CIRCLE_STEPS];
  for (int i = 0; i < CIRCLE_STEPS; ++i) {
    const float a = 2.0f * b2_pi * static_cast<float>(i) / CIRCLE_STEPS;
    pts[i] = center + radius * b2Vec2(std::cos(a), std::sin(a));
  }
  DrawPolygon(pts, CIRCLE_STEPS, color);
}

void PhysicsDebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) {
  b2Vec2 pts[CIRCLE_STEPS];
  for (int i = 0; i < CIRCLE_STEPS; ++i) {
    const float a = 2.0f * b2_pi * static_cast<float>(i) / CIRCLE_STEPS;
    pts[i] = center + radius * b2Vec2(std::cos(a), std::sin(a));
  }
  DrawSolidPolygon(pts, CIRCLE_STEPS, color);
  line(center, center + radius * axis, color);
}

void PhysicsDebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) { line(p1, p2, color); }

void PhysicsDebugDraw::DrawTransform(const b2Transform& xf) {
  line(xf.p, xf.p + 0.4f * xf.q.GetXAxis(), b2Color(1, 0, 0));
  line(xf.p, xf.p + 0.4f * xf.q.GetYAxis(), b2Color(0, 1, 0));
}

void PhysicsDebugDraw::DrawPoint(const b2Vec2& p, float size, const b2Color& color) {
  // The size is in pixels, but fill multiplies by the scale, so it is divided out first: size 6 at
  // scale 30 gives h = 0.1 and a square 6 pixels wide.
  const float h = size / _scale * 0.5f;
  const b2Vec2 pts[4] = {p + b2Vec2(-h, -h), p + b2Vec2(h, -h), p + b2Vec2(h, h), p + b2Vec2(-h, h)};
  fill(pts, 4, color);
}
