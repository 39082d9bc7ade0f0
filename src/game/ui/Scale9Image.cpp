/*
 * Cuts one texture into nine images and places them as a grid. The constructor makes the slices
 * once; after that, each real change of width or height runs layout, which solves columns and rows
 * separately with layoutAxis and gives each slice one column band and one row band. The corners
 * keep their size while the requested length holds both outer bands.
 */
#include "ui/Scale9Image.h"

namespace {
// Lays one axis out: the positions and sizes of the three bands, and whether
// the middle band shows.
struct Axis {
  float pos[3], size[3];
  bool middle;
};

Axis layoutAxis(float length, float first, float last, bool scaleIfSmaller) {
  Axis a{};
  if (length < first + last) {
    a.middle = false;
    if (scaleIfSmaller) {
      // With outer bands of 20 and 20 and a length of 30, f is 0.75: both become 15 and the last
      // starts at 15. Unscaled, they stay 20 each and reach to 40, past the length. The zero test
      // avoids dividing by an empty sum.
      const float f = (first + last) > 0 ? length / (first + last) : 0;
      a.size[0] = first * f;
      a.size[2] = last * f;
      a.pos[2] = length - last * f;
    } else {
      a.size[0] = first;
      a.size[2] = last;
      a.pos[2] = first;
    }
    a.pos[1] = a.size[0];
    a.size[1] = 0;
  } else {
    a.middle = true;
    a.size[0] = first;
    a.size[2] = last;
    a.pos[2] = length - last;
    a.pos[1] = first;
    a.size[1] = length - last - first;
  }
  a.pos[0] = 0;
  return a;
}
}  // namespace

Scale9Image::Scale9Image(const platform::TexturePtr& texture, const platform::Rectangle& grid)
    : _grid(grid), _texWidth(texture->width()), _texHeight(texture->height()) {
  const float gx = grid.x, gy = grid.y, gw = grid.width, gh = grid.height;
  const float xs[3] = {0, gx, gx + gw}, ws[3] = {gx, gw, _texWidth - (gx + gw)};
  const float ys[3] = {0, gy, gy + gh}, hs[3] = {gy, gh, _texHeight - (gy + gh)};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      auto sub = platform::Texture::fromTexture(texture, {xs[col], ys[row], ws[col], hs[row]});
      auto img = std::make_shared<platform::Image>(sub);
      // row * 3 + col follows the order of the Slice enum, so row 2, column 0 is index 6, BL.
      _slices[static_cast<std::size_t>(row * 3 + col)] = img;
      addChild(img);
    }
  _width = _texWidth;
  _height = _texHeight;
  layout();
}

void Scale9Image::setWidth(float w) {
  if (w == _width) return;
  _width = w;
  layout();
}

void Scale9Image::setHeight(float h) {
  if (h == _height) return;
  _height = h;
  layout();
}

void Scale9Image::layout() {
  ++_layouts;
  // The requested size is in the parent's units but slices are placed in unscaled ones: a width of
  // 200 at scaleX 2 lays out 100. A scale of 0 cannot be divided by, so the size is then taken as
  // it is.
  const float w = scaleX() != 0 ? _width / scaleX() : _width;
  const float h = scaleY() != 0 ? _height / scaleY() : _height;
  const float L = _grid.x, R = _texWidth - _grid.x - _grid.width;
  const float T = _grid.y, B = _texHeight - _grid.y - _grid.height;
  const Axis cols = layoutAxis(w, L, R, _scaleIfSmaller);
  const Axis rows = layoutAxis(h, T, B, _scaleIfSmaller);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      auto& img = _slices[static_cast<std::size_t>(row * 3 + col)];
      img->setPosition(cols.pos[col], rows.pos[row]);
      img->readjustSize(cols.size[col], rows.size[row]);
      // The middle column or row is hidden when its axis has no room for it; the four corners
      // always stay visible.
      const bool colShown = col != 1 || cols.middle;
      const bool rowShown = row != 1 || rows.middle;
      img->setVisible(colShown && rowShown);
    }
}
