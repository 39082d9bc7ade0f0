/*
 * Turns a display tree into batches of target-space triangles. begin() picks the target and base
 * state, then renderObject() saves the state, combines in the object's transform, alpha and blend
 * mode, and calls its render(), which may recurse for children. The draw methods transform
 * vertices through the matrix and any projection layers and append them to one pending batch. That
 * batch goes to the backend when the draw state changes, when it is full or when flush() is
 * called, so whatever switches the target must flush first.
 */
#include "platform/display/Painter.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/FragmentFilter.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureRoot.h"

namespace platform {
namespace {
// This is 16383 quads of 4 vertices, with 65531 as the highest index, so base + index fits in 16
// bits.
constexpr int kMaxBatchVertices = 65532;  // 16-bit indices
}

// Each channel is scaled by alpha and rounded, then stored with red in the lowest byte. For
// 0xFF8000 at alpha 0.5, red becomes 128, green 64, blue 0 and alpha 128, giving 0x80004080.
std::uint32_t premultipliedColor(std::uint32_t rgb, float alpha) {
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  auto ch = [&](int shift) {
    return static_cast<std::uint32_t>(static_cast<float>((rgb >> shift) & 0xFF) * alpha + 0.5f);
  };
  std::uint32_t a = static_cast<std::uint32_t>(alpha * 255.0f + 0.5f);
  return ch(16) | (ch(8) << 8) | (ch(0) << 16) | (a << 24);
}

Painter::Painter(RenderBackend& backend) : _backend(backend) {
  _vertices.reserve(4096);
  _indices.reserve(6144);
}

// The last batch is sent from here, so the backend has to outlive the painter.
Painter::~Painter() { flush(); }

void Painter::begin(TextureRoot* target, float w, float h, const Matrix& base, float alpha) {
  // Pending vertices are in the old target's space and must reach it before the switch.
  flush();
  _target = target;
  _targetWidth = w;
  _targetHeight = h;
  _targetScale = target ? target->scale() : _screenScale;
  _backend.setRenderTarget(target, w, h);
  _state = State{};
  _state.matrix = base;
  _state.alpha = alpha;
  _stack.clear();
  _projections.clear();
}

void Painter::end() { flush(); }

void Painter::flush() {
  // An empty batch costs no draw call, so flushing twice in a row is harmless.
  if (_indices.empty()) return;
  _backend.draw(_batchState, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                static_cast<int>(_indices.size()));
  _vertices.clear();
  _indices.clear();
}

void Painter::renderObject(DisplayObject& obj) {
  if (!obj.visible() || obj.alpha() <= 0.0f || obj.scaleX() == 0.0f || obj.scaleY() == 0.0f) return;
  // renderFiltered() maps bounds with the matrix alone, which cannot express a projection. Inside
  // a projection layer, or on a backend without filters, the object is drawn unfiltered.
  if (obj.filter() && _backend.supportsFilters() && _projections.empty()) {
    renderFiltered(obj);
    return;
  }
  // The saved copy also undoes what render() leaves behind: a clip from pushClip() has no pop of
  // its own and ends with the restore below, and projection layers beyond the saved count are
  // dropped.
  _stack.push_back(_state);
  _state.matrix = _state.matrix * obj.transformationMatrix();
  _state.alpha *= obj.alpha();
  // Auto inherits the blend mode of the parent.
  if (obj.blendMode() != BlendMode::Auto) _state.blend = obj.blendMode();
  obj.render(*this);
  while (static_cast<int>(_projections.size()) > _stack.back().projections) _projections.pop_back();
  _state = _stack.back();
  _stack.pop_back();
}

// Draws the object into an offscreen texture, runs the filter passes between two textures, then
// draws the result as one quad into the original target.
void Painter::renderFiltered(DisplayObject& obj) {
  FragmentFilter& filter = *obj.filter();
  // Bounds in the target, padded for the filter's spread, cut to the target.
  Matrix parentToTarget = _state.matrix;
  // Bounds are taken in the parent's space because the current matrix does not yet include the
  // object's own transform.
  Rectangle local = obj.getBounds(obj.parent());
  Rectangle b = parentToTarget.transformRect(local);
  float pad = filter.padding();
  b = {b.x - pad, b.y - pad, b.width + 2 * pad, b.height + 2 * pad};
  b = b.intersection({0, 0, _targetWidth, _targetHeight});
  if (b.isEmpty()) return;
  // Edges move outwards to whole units: x 10.3 with width 20.4 ends at 30.7 and becomes x 10,
  // width 21.
  b = {std::floor(b.x), std::floor(b.y), std::ceil(b.right()) - std::floor(b.x),
       std::ceil(b.bottom()) - std::floor(b.y)};

  flush();
  State saved = _state;
  std::vector<State> savedStack;
  savedStack.swap(_stack);
  TextureRoot* savedTarget = _target;
  float sw = _targetWidth, sh = _targetHeight, sscale = _targetScale;

  float scale = sscale * filter.resolution();
  TextureRoot* a = filter.passTexture(0, b.width, b.height, scale);
  TextureRoot* c = filter.passTexture(1, b.width, b.height, scale);
  _target = a;
  _targetWidth = b.width;
  _targetHeight = b.height;
  _targetScale = scale;
  _backend.setRenderTarget(a, b.width, b.height);
  _backend.clear(0, 0);
  // The fresh state carries no clip, so the whole padded area is rendered; the outer clip applies
  // later, to the finished quad.
  _state = State{};
  // The translation moves the top-left corner of the padded bounds to the texture's origin.
  _state.matrix = Matrix::translation(-b.x, -b.y) * parentToTarget * obj.transformationMatrix();
  _state.alpha = obj.alpha();
  if (obj.blendMode() != BlendMode::Auto) _state.blend = obj.blendMode();
  obj.render(*this);
  flush();

  TextureRoot* src = a;
  TextureRoot* dst = c;
  // Source and target swap after each pass, so src holds the newest result when the loop ends.
  // Without passes it is still the first texture.
  for (const FilterPass& pass : filter.passes(b.width * scale, b.height * scale)) {
    _backend.filterPass(pass, *src, *dst);
    std::swap(src, dst);
  }

  _target = savedTarget;
  _targetWidth = sw;
  _targetHeight = sh;
  _targetScale = sscale;
  _backend.setRenderTarget(savedTarget, sw, sh);
  _state = saved;
  _stack.swap(savedStack);
  // The result is premultiplied with the object's alpha already.
  BlendMode blend = obj.blendMode() == BlendMode::Auto ? _state.blend : obj.blendMode();
  std::swap(_state.blend, blend);
  Matrix m = _state.matrix;
  // The bounds are already in target space, so the parent's matrix must not be applied again.
  _state.matrix = Matrix{};
  // The texture may be larger than the area used: 100 points at scale 2 in a 256-pixel texture
  // give 200 / 256 = 0.78.
  float u1 = b.width * scale / static_cast<float>(src->pixelWidth());
  float v1 = b.height * scale / static_cast<float>(src->pixelHeight());
  // The empty deleter lends the texture to this wrapper without taking ownership.
  Texture whole(std::shared_ptr<TextureRoot>(src, [](TextureRoot*) {}), {0, 0, src->width(), src->height()});
  drawQuad(&whole, TextureSmoothing::Bilinear, b, {0, 0, u1, v1}, 0xFFFFFF, _state.alpha);
  flush();
  _state.matrix = m;
  std::swap(_state.blend, blend);
}

// Applies the matrix, then each projection layer from the innermost outwards. Points start at z =
// 0, so the third column of the rotation is not needed.
Point Painter::toTarget(float x, float y) const {
  Point p = _state.matrix.transform(x, y);
  for (auto it = _projections.rbegin(); it != _projections.rend(); ++it) {
    const float* r = it->m;
    float px = r[0] * p.x + r[1] * p.y, py = r[3] * p.x + r[4] * p.y, pz = r[6] * p.x + r[7] * p.y;
    float f = it->focalLength;
    // Depth shrinks a point towards the origin: with f = 100 and pz = 100, k is 0.5. The lower
    // bound avoids dividing by zero or mirroring points at or behind the eye.
    float k = f / std::max(f + pz, 1e-3f);
    p = it->outer.transform(px * k, py * k);
  }
  return p;
}

void Painter::reserveBatch(const DrawState& ds, int vertexCount, int indexCount) {
  (void)indexCount;
  if (!_indices.empty() &&
      (!(ds == _batchState) || static_cast<int>(_vertices.size()) + vertexCount > kMaxBatchVertices)) {
    flush();
  }
  // Set only after the flush, which still draws the old vertices with the old state.
  _batchState = ds;
}

void Painter::drawQuad(const Texture* tex, TextureSmoothing smoothing, const Rectangle& rect, const Rectangle& uv,
                       std::uint32_t color, float alpha) {
  const std::uint32_t colors[4] = {color, color, color, color};
  drawQuad(tex, smoothing, rect, uv, colors, alpha);
}

void Painter::drawQuad(const Texture* tex, TextureSmoothing smoothing, const Rectangle& rect, const Rectangle& uv,
                       const std::uint32_t colors[4], float alpha) {
  DrawState ds;
  ds.texture = tex ? tex->root().get() : nullptr;
  ds.smoothing = smoothing;
  ds.blend = _state.blend;
  ds.clipped = _state.clipped;
  ds.clip = _state.clip;
  reserveBatch(ds, 4, 6);
  float a = alpha * _state.alpha;
  // Read after reserveBatch(), since a flush there restarts vertex numbering at 0.
  auto base = static_cast<std::uint16_t>(_vertices.size());
  const float xs[4] = {rect.x, rect.right(), rect.x, rect.right()};
  const float ys[4] = {rect.y, rect.y, rect.bottom(), rect.bottom()};
  const float us[4] = {uv.x, uv.right(), uv.x, uv.right()};
  const float vs[4] = {uv.y, uv.y, uv.bottom(), uv.bottom()};
  for (int i = 0; i < 4; ++i) {
    Point p = toTarget(xs[i], ys[i]);
    _vertices.push_back({p.x, p.y, us[i], vs[i], premultipliedColor(colors[i], a)});
  }
  // Corners run top-left, top-right, bottom-left, bottom-right, and the two triangles share the
  // diagonal 1-2. With base 8 the indices are 8, 9, 10, 9, 11, 10.
  const std::uint16_t idx[6] = {0, 1, 2, 1, 3, 2};
  for (std::uint16_t i : idx) _indices.push_back(static_cast<std::uint16_t>(base + i));
}

void Painter::drawTriangles(TextureRoot* texture, TextureSmoothing smoothing, const Vertex* v, int n,
                            const std::uint16_t* indices, int ni, float alpha) {
  if (n <= 0 || ni <= 0) return;
  DrawState ds;
  ds.texture = texture;
  ds.smoothing = smoothing;
  ds.blend = _state.blend;
  ds.clipped = _state.clipped;
  ds.clip = _state.clip;
  if (n > kMaxBatchVertices) return;  // a mesh must fit a batch
  reserveBatch(ds, n, ni);
  float a = alpha * _state.alpha;
  auto base = static_cast<std::uint16_t>(_vertices.size());
  for (int i = 0; i < n; ++i) {
    Point p = toTarget(v[i].x, v[i].y);
    std::uint32_t c = v[i].color;  // straight 0xAABBGGRR bytes r,g,b,a
    float va = static_cast<float>(c >> 24) / 255.0f * a;
    // Swaps red and blue, because premultipliedColor() expects 0xRRGGBB: 0x800000FF becomes rgb
    // 0xFF0000 with alpha 128 / 255.
    std::uint32_t rgb = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    _vertices.push_back({p.x, p.y, v[i].u, v[i].v, premultipliedColor(rgb, va)});
  }
  for (int i = 0; i < ni; ++i) _indices.push_back(static_cast<std::uint16_t>(base + indices[i]));
}

void Painter::pushClip(const Rectangle& local) {
  Rectangle r = _state.matrix.transformRect(local);
  if (!_projections.empty()) {
    Point a = toTarget(local.x, local.y), b = toTarget(local.right(), local.bottom());
    r = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  }
  _state.clip = _state.clipped ? _state.clip.intersection(r) : r;
  // Without overlap the clip keeps a position but has zero size, and clipped stays true, so later
  // nested clips stay empty too.
  if (_state.clip.isEmpty()) _state.clip = {r.x, r.y, 0, 0};
  _state.clipped = true;
}

// The current matrix becomes the layer's way out to the target, and the identity replaces it so
// that further transforms build up in layer space. popProjection() puts the matrix back.
void Painter::pushProjection(const float rotation[9], float focalLength) {
  Projection p;
  std::copy(rotation, rotation + 9, p.m);
  p.focalLength = focalLength;
  p.outer = _state.matrix;
  _projections.push_back(p);
  _state.matrix = Matrix{};
  _state.projections = static_cast<int>(_projections.size());
}

void Painter::popProjection() {
  if (!_projections.empty()) {
    _state.matrix = _projections.back().outer;
    _projections.pop_back();
    _state.projections = static_cast<int>(_projections.size());
  }
}

}  // namespace platform
