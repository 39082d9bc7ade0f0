#pragma once
#include <array>
#include <memory>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

// A texture cut into nine slices (sub-textures of the one texture) that
// stretches to any size without distorting its corners. grid is the centre
// slice in texture units. Sizes smaller than the two fixed columns (or rows)
// together either shrink both (scaleIfSmaller, the default) or keep them.
class Scale9Image : public platform::Sprite {
 public:
  enum Slice { TL, TC, TR, CL, C, CR, BL, BC, BR };

  Scale9Image(const platform::TexturePtr& texture, const platform::Rectangle& grid);

  // The size last asked for (not the measured bounds), in the parent's units.
  float width() const override { return _width; }
  float height() const override { return _height; }
  void setWidth(float w) override;
  void setHeight(float h) override;
  bool scaleIfSmaller() const { return _scaleIfSmaller; }
  void setScaleIfSmaller(bool v) { _scaleIfSmaller = v; }

  const platform::ImagePtr& slice(Slice s) const { return _slices[s]; }
  int layoutCount() const { return _layouts; }

 private:
  void layout();
  std::array<platform::ImagePtr, 9> _slices;
  platform::Rectangle _grid;
  float _texWidth, _texHeight;
  float _width, _height;
  bool _scaleIfSmaller = true;
  int _layouts = 0;
};

using Scale9ImagePtr = std::shared_ptr<Scale9Image>;
