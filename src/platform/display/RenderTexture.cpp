/*
 * Draws display objects into a texture through a Painter that lives for one draw() or for a whole
 * drawBundled() block. beginDraw() creates the painter and aims it at the texture; ending and
 * destroying it sends the last batch.
 */
#include "platform/display/RenderTexture.h"

#include <cmath>

#include "platform/display/DisplayObject.h"
#include "platform/display/Painter.h"
#include "platform/display/RenderBackend.h"

namespace platform {
namespace {
// Rounds up so that a fractional size is fully covered: 100.5 points at scale 1.5 need 151 pixels.
std::shared_ptr<TextureRoot> makeTarget(float w, float h, float scale) {
  return std::make_shared<TextureRoot>(static_cast<int>(std::ceil(w * scale)), static_cast<int>(std::ceil(h * scale)),
                                       scale, false, true);
}
}  // namespace

RenderTexture::RenderTexture(float w, float h, bool persistent, float scale)
    : Texture(makeTarget(w, h, scale), {0, 0, w, h}), _persistent(persistent) {}

RenderTexture::~RenderTexture() = default;

std::shared_ptr<RenderTexture> RenderTexture::create(float w, float h, bool persistent, float scale) {
  return std::make_shared<RenderTexture>(w, h, persistent, scale);
}

RenderBackend& RenderTexture::backend() const {
  // A chosen backend that has since been destroyed is replaced by the current one.
  if (_backend && RenderBackend::isAlive(_backend)) return *_backend;
  return RenderBackend::current();
}

void RenderTexture::beginDraw() {
  RenderBackend& b = backend();
  _painter = std::make_unique<Painter>(b);
  _painter->begin(root().get(), width(), height());
  // Non-persistent content is wiped once per painter, so draws within one bundle add up.
  if (!_persistent) b.clear(0, 0);
}

void RenderTexture::draw(DisplayObject& object, const Matrix* matrix, float alpha) {
  bool own = !_bundling;
  if (own) beginDraw();
  Painter& p = *_painter;
  // A bundle shares one painter, so alpha and matrix are set anew for each draw.
  p.state().alpha = alpha;
  if (matrix) {
    // Replace the object's own transform with the given one.
    Matrix inv = object.transformationMatrix().inverted();
    // renderObject() multiplies by the object's own transform, and the inverse cancels it, leaving
    // just the given matrix.
    p.state().matrix = *matrix * inv;
  } else {
    p.state().matrix = Matrix{};
  }
  p.renderObject(object);
  if (own) {
    p.end();
    _painter.reset();
  }
}

void RenderTexture::drawBundled(const std::function<void()>& block) {
  // A nested bundle joins the outer one, which alone ends the painter.
  if (_bundling) {
    block();
    return;
  }
  beginDraw();
  _bundling = true;
  block();
  _bundling = false;
  _painter->end();
  _painter.reset();
}

std::vector<std::uint8_t> RenderTexture::readPixels() const {
  std::vector<std::uint8_t> out;
  if (!backend().readPixels(root().get(), 0, 0, root()->pixelWidth(), root()->pixelHeight(), out)) out.clear();
  return out;
}

void RenderTexture::clear(std::uint32_t rgb, float alpha) {
  // Draws queued earlier in a bundle must land before the clear, or they would appear on top of
  // it.
  if (_painter) _painter->flush();
  RenderBackend& b = backend();
  b.setRenderTarget(root().get(), width(), height());
  b.clear(rgb, alpha);
}

}  // namespace platform
