#pragma once
#include "platform/display/Quad.h"

namespace platform {

// A texture repeated over a rectangle. The tile grid's x/y shift the
// pattern (sliding backgrounds move x); its width/height are the tile size
// in points (0 = the texture's size). Works with atlas sub-textures: each
// tile is its own quad, cut at the edges.
class TiledImage : public Quad {
 public:
  TiledImage(TexturePtr texture, float width, float height);
  const Rectangle& tileGrid() const { return _grid; }
  void setTileGrid(const Rectangle& grid) { _grid = grid; }
  void setOffset(float x, float y) {
    _grid.x = x;
    _grid.y = y;
  }
  void setSize(float width, float height) { readjustSize(width, height); }
  void render(Painter& painter) override;

 private:
  Rectangle _grid;
};

}  // namespace platform
