/*
 * Renders each frame in two passes: the sharp picture into _renderTexture, then _image through the
 * blur into the smaller _effectTexture. The stage shows _composition, which stacks both images, so
 * a frame only refills textures and leaves the display tree alone.
 */
#include "core/renderer/DownScaleBloomRenderer.h"

#include <exception>

#include "context/LayerContext.h"
#include "core/logging/Logger.h"
#include "core/platform/DeviceType.h"

DownScaleBloomRenderer::DownScaleBloomRenderer(platform::DisplayObjectPtr target, float renderWidth, float renderHeight)
    : Renderer(std::move(target), renderWidth, renderHeight) {
  _f = DeviceType::isAndroid() ? 0.25f : 0.35f;
  _b = DeviceType::isAndroid() ? 1.0f : 2.0f;
  // A render texture 1000 wide gets an effect texture 250 wide on Android and 350 elsewhere.
  _effectTexture = platform::RenderTexture::create(_renderTexture->width() * _f, _renderTexture->height() * _f);
  _effectTexture->clear();
  _effectImage = std::make_shared<platform::Image>(_effectTexture);
  // The small texture is stretched to the window size, or to the render size while no window size
  // is set.
  const float w = LayerContext::WINDOW_WIDTH > 0 ? static_cast<float>(LayerContext::WINDOW_WIDTH) : renderWidth;
  const float h = LayerContext::WINDOW_HEIGHT > 0 ? static_cast<float>(LayerContext::WINDOW_HEIGHT) : renderHeight;
  _effectImage->setWidth(w);
  _effectImage->setHeight(h);
  _effectImage->setBlendMode(platform::BlendMode::Add);
  _effectImage->setTouchable(false);
  _blur = std::make_shared<platform::BlurFilter>(_b, _b, BLUR_RESOLUTION);
  _downScale = platform::Matrix::scaling(_f, _f);
  _composition = std::make_shared<platform::Sprite>();
  _composition->setTouchable(false);
  _composition->addChild(_image);
  _composition->addChild(_effectImage);
}

void DownScaleBloomRenderer::render() {
  if (!_target || !_renderTexture) return;
  _renderTexture->clear();
  _renderTexture->drawBundled([this] { bundleDraw(); });
  _effectTexture->clear();
  // Attached for this pass only: _image is also the sharp layer of the composition and would
  // appear blurred there.
  _image->setFilter(_blur);
  // A failed glow pass is logged and swallowed, so the filter is still taken off below.
  try {
    _effectTexture->draw(*_image, &_downScale, EFFECT_ALPHA);
  } catch (const std::exception& e) {
    Logger::Log("DownScaleBloomRenderer: glow pass failed:", e.what());
  }
  _image->setFilter(nullptr);
}

void DownScaleBloomRenderer::dispose() {
  if (isDisposed()) return;
  if (_composition) {
    _composition->removeFromParent();
    // Both images are detached first, so each is left to its own disposal afterwards.
    _composition->removeChildren();
    _composition->dispose();
  }
  Renderer::dispose();
  if (_effectImage) _effectImage->dispose();
  if (_effectTexture) _effectTexture->dispose();
  if (_blur) _blur->dispose();
  _composition.reset();
  _effectImage.reset();
  _effectTexture.reset();
  _blur.reset();
}
