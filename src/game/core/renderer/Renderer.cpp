/*
 * Clears a texture and redraws the target into it on render, through the overridable bundleDraw;
 * the image is built on that same texture, so it needs no update of its own.
 */
#include "core/renderer/Renderer.h"

Renderer::Renderer(platform::DisplayObjectPtr target, float renderWidth, float renderHeight)
    : BaseRenderer(std::move(target)) {
  _renderTexture = platform::RenderTexture::create(renderWidth, renderHeight);
  _renderTexture->clear();
  _image = std::make_shared<platform::Image>(_renderTexture);
  _image->setTouchable(false);
}

void Renderer::render() {
  if (!_target || !_renderTexture) return;
  _renderTexture->clear();
  _renderTexture->drawBundled([this] { bundleDraw(); });
}

void Renderer::bundleDraw() { _renderTexture->draw(*_target); }

void Renderer::dispose() {
  if (isDisposed()) return;
  BaseRenderer::dispose();
  // The image goes before the texture it was built on.
  if (_image) {
    _image->removeFromParent();
    _image->dispose();
  }
  if (_renderTexture) _renderTexture->dispose();
  _image.reset();
  _renderTexture.reset();
}
