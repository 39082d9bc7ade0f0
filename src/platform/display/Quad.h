#pragma once
#include <cstdint>

#include "platform/display/DisplayObject.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureSmoothing.h"

namespace platform {

// A rectangle of one colour (or four corner colours), optionally textured
// (see Image). Its own size stays when the texture changes; readjustSize()
// takes the texture's size.
class Quad : public DisplayObject {
 public:
  Quad(float width, float height, std::uint32_t color = 0xFFFFFF);

  // Colour 0xRRGGBB; on a textured quad a tint (white = untinted).
  std::uint32_t color() const { return _colors[0]; }
  void setColor(std::uint32_t rgb);
  void setVertexColor(int corner, std::uint32_t rgb);  // 0 TL, 1 TR, 2 BL, 3 BR

  const TexturePtr& texture() const { return _texture; }
  virtual void setTexture(TexturePtr tex) { _texture = std::move(tex); }
  TextureSmoothing smoothing() const { return _smoothing; }
  void setSmoothing(TextureSmoothing s) { _smoothing = s; }
  void readjustSize();
  void readjustSize(float width, float height);

  Rectangle localBounds() const override { return {0, 0, _width, _height}; }
  void render(Painter& painter) override;

 protected:
  float _width, _height;  // own size (points)
  std::uint32_t _colors[4];
  TexturePtr _texture;
  TextureSmoothing _smoothing = TextureSmoothing::Bilinear;
};

using QuadPtr = std::shared_ptr<Quad>;

}  // namespace platform
