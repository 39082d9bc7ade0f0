#pragma once
#include <memory>

#include "core/renderer/Renderer.h"
#include "platform/display/BlurFilter.h"
#include "platform/display/Matrix.h"
#include "platform/display/Sprite.h"

// The glow: the sharp frame with a blurred, down-scaled copy of it laid
// over it additively. Android takes a smaller copy and a lighter blur.
class DownScaleBloomRenderer : public Renderer {
 public:
  static constexpr float EFFECT_ALPHA = 0.9f;
  static constexpr float BLUR_RESOLUTION = 0.25f;

  DownScaleBloomRenderer(platform::DisplayObjectPtr target, float renderWidth, float renderHeight);

  platform::DisplayObjectPtr renderTarget() const override { return _composition; }
  void dispose() override;

  float scaleFactor() const { return _f; }
  float blurAmount() const { return _b; }
  const platform::ImagePtr& effectImage() const { return _effectImage; }

 protected:
  void render() override;

 private:
  float _f, _b;
  platform::RenderTexturePtr _effectTexture;
  platform::ImagePtr _effectImage;
  std::shared_ptr<platform::BlurFilter> _blur;
  platform::Matrix _downScale;
  std::shared_ptr<platform::Sprite> _composition;
};
