#pragma once
#include <cstdint>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/RenderBackend.h"

namespace platform {

// Plain-colour vector drawing on the GPU (debug overlays such as the
// physics world's shapes): lines, polygons and circles become triangles in
// one batch. Call clear() and draw again each frame. Colours are 0xRRGGBB.
class VectorShape : public DisplayObject {
 public:
  void clear();
  void drawLine(Point a, Point b, float thickness, std::uint32_t color, float alpha = 1);
  void drawPolyline(const std::vector<Point>& points, bool closed, float thickness, std::uint32_t color,
                    float alpha = 1);
  // A convex polygon (or any star-shaped one around its first point).
  void fillPolygon(const std::vector<Point>& points, std::uint32_t color, float alpha = 1);
  void fillCircle(Point centre, float radius, std::uint32_t color, float alpha = 1);
  void drawCircle(Point centre, float radius, float thickness, std::uint32_t color, float alpha = 1);
  void fillRect(const Rectangle& r, std::uint32_t color, float alpha = 1);
  int numTriangles() const { return static_cast<int>(_indices.size() / 3); }

  Rectangle localBounds() const override;
  void render(Painter& painter) override;

 private:
  int vertex(Point p, std::uint32_t color, float alpha);
  std::vector<Vertex> _vertices;
  std::vector<std::uint16_t> _indices;
};

}  // namespace platform
