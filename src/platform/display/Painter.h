#pragma once
#include <cstdint>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/display/Matrix.h"
#include "platform/display/RenderBackend.h"

namespace platform {

class DisplayObject;
class Texture;
class TextureRoot;

// Walks a display tree and batches what it draws: consecutive draws with the
// same texture root, sampling, blend mode and clip become one backend call.
// Vertices are transformed on the CPU into the target's logical space.
class Painter {
 public:
  // A 3-D projection layer (see Sprite3D): points of the layer's space are
  // rotated, then seen through a pinhole at focalLength in front of the
  // origin, then mapped by `outer` into the target.
  struct Projection {
    float m[9];         // rotation, row major
    float focalLength;  // points
    Matrix outer;
  };
  struct State {
    Matrix matrix;  // current object space -> target space (or projection layer space)
    float alpha = 1;
    BlendMode blend = BlendMode::Normal;
    bool clipped = false;
    Rectangle clip;       // target space
    int projections = 0;  // layers in use
  };

  explicit Painter(RenderBackend& backend);
  ~Painter();

  // Starts drawing into a target (nullptr = screen) of a logical size. The
  // base transform and alpha apply to everything drawn.
  void begin(TextureRoot* target, float logicalWidth, float logicalHeight, const Matrix& base = {}, float alpha = 1);
  void end();  // flushes

  // Draws an object with its transform, alpha, blend mode and filter.
  void renderObject(DisplayObject& object);

  // For objects' render(): geometry in the current object's space.
  // color is 0xRRGGBB, alpha 0..1; tex may be null (plain colour).
  void drawQuad(const Texture* tex, TextureSmoothing smoothing, const Rectangle& rect, const Rectangle& uv,
                std::uint32_t color, float alpha);
  void drawQuad(const Texture* tex, TextureSmoothing smoothing, const Rectangle& rect, const Rectangle& uv,
                const std::uint32_t colors[4], float alpha);
  // Triangles with local positions and root-texture UVs; colours per vertex.
  void drawTriangles(TextureRoot* texture, TextureSmoothing smoothing, const Vertex* localVertices, int vertexCount,
                     const std::uint16_t* indices, int indexCount, float alpha);

  State& state() { return _state; }
  RenderBackend& backend() { return _backend; }
  void flush();

  // Clip to a rectangle of the current object's space (axis-aligned in the target).
  void pushClip(const Rectangle& local);
  void pushProjection(const float rotation[9], float focalLength);
  void popProjection();

  // Pixels per point of the current target.
  float targetScale() const { return _targetScale; }
  void setScreenScale(float s) { _screenScale = s; }

 private:
  void renderFiltered(DisplayObject& object);
  Point toTarget(float x, float y) const;
  void reserveBatch(const DrawState& ds, int vertexCount, int indexCount);

  RenderBackend& _backend;
  State _state;
  std::vector<State> _stack;
  std::vector<Projection> _projections;
  DrawState _batchState;
  std::vector<Vertex> _vertices;
  std::vector<std::uint16_t> _indices;
  TextureRoot* _target = nullptr;
  float _targetWidth = 0, _targetHeight = 0;
  float _targetScale = 1;
  float _screenScale = 1;
};

// Packs 0xRRGGBB and alpha into a premultiplied vertex colour.
std::uint32_t premultipliedColor(std::uint32_t rgb, float alpha);

}  // namespace platform
