#pragma once
#include <memory>
#include <vector>

#include <box2d/b2_draw.h>

#include "platform/display/Mesh.h"
#include "platform/display/Sprite.h"

// The engine's debug view drawn as untextured triangle meshes in a container
// at 30 pixels per metre: outlines as thin bands, fills at alpha 0.2. The
// race camera moves the container with the track layer.
class PhysicsDebugDraw : public b2Draw {
 public:
  static constexpr float FILL_ALPHA = 0.2f;
  static constexpr float LINE_WIDTH = 1.5f;  // pixels

  explicit PhysicsDebugDraw(float drawScale);

  // Drops last frame's drawing; the world's DebugDraw then fills it again.
  void beginFrame();
  const std::shared_ptr<platform::Sprite>& container() const { return _container; }
  int triangleCount() const;

  void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
  void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
  void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
  void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
  void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
  void DrawTransform(const b2Transform& xf) override;
  void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

 private:
  platform::Mesh& meshFor(int vertices);
  void line(const b2Vec2& a, const b2Vec2& b, const b2Color& color);
  void fill(const b2Vec2* vertices, int32 count, const b2Color& color);

  float _scale;
  std::shared_ptr<platform::Sprite> _container;
  std::vector<std::shared_ptr<platform::Mesh>> _meshes;
  size_t _used = 0;
};
