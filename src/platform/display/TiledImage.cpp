/*
 * Covers a rectangle with copies of one texture, row by row from a start at or before the top left
 * corner. Tiles that cross an edge are cut together with their texture coordinates, so the picture
 * is cropped and not squeezed.
 */
#include "platform/display/TiledImage.h"

#include <cmath>

#include "platform/display/Painter.h"

namespace platform {

TiledImage::TiledImage(TexturePtr texture, float w, float h) : Quad(w, h) { _texture = std::move(texture); }

void TiledImage::render(Painter& painter) {
  if (!_texture) return;
  float tw = _grid.width > 0 ? _grid.width : _texture->width();
  float th = _grid.height > 0 ? _grid.height : _texture->height();
  if (tw <= 0 || th <= 0) return;
  Rectangle uv = _texture->uvRect();
  // Brings the shift into (-tw, 0] so that the first tile reaches the left edge: with tw 64, a
  // shift of 10 starts at -54 and a shift of -10 stays.
  float startX = std::fmod(_grid.x, tw);
  if (startX > 0) startX -= tw;
  float startY = std::fmod(_grid.y, th);
  if (startY > 0) startY -= th;
  for (float y = startY; y < _height; y += th) {
    float y0 = std::max(y, 0.0f), y1 = std::min(y + th, _height);
    if (y1 <= y0) continue;
    for (float x = startX; x < _width; x += tw) {
      float x0 = std::max(x, 0.0f), x1 = std::min(x + tw, _width);
      if (x1 <= x0) continue;
      Rectangle r{x0, y0, x1 - x0, y1 - y0};
      // The cut is taken as a fraction of the tile and scaled to the texture's own uv area: a 64
      // point tile at -54 starts 54/64 of the way in.
      Rectangle t{uv.x + (x0 - x) / tw * uv.width, uv.y + (y0 - y) / th * uv.height, (x1 - x0) / tw * uv.width,
                  (y1 - y0) / th * uv.height};
      painter.drawQuad(_texture.get(), _smoothing, r, t, _colors, 1);
    }
  }
}

}  // namespace platform
