#pragma once
#include "core/renderer/BaseRenderer.h"
#include "platform/display/Image.h"
#include "platform/display/RenderTexture.h"

// Draws the target into a render texture every frame and shows an image of
// it; nothing in the target receives touches then.
class Renderer : public BaseRenderer {
 public:
  // Size of the texture in stage units (the window).
  Renderer(platform::DisplayObjectPtr target, float renderWidth, float renderHeight);

  platform::DisplayObjectPtr renderTarget() const override { return _image; }
  void dispose() override;

 protected:
  void render() override;
  // Draws the target into the render texture.
  virtual void bundleDraw();

  platform::RenderTexturePtr _renderTexture;
  platform::ImagePtr _image;
};
