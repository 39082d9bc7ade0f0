/*
 * Keeps a size and four corner colours and hands them to the painter as one quad, textured or
 * plain. The size changes only through readjustSize(), not through drawing.
 */
#include "platform/display/Quad.h"

#include "platform/display/Painter.h"

namespace platform {

Quad::Quad(float w, float h, std::uint32_t color) : _width(w), _height(h), _colors{color, color, color, color} {}

void Quad::setColor(std::uint32_t rgb) {
  for (auto& c : _colors) c = rgb;
}

// Corners outside 0..3 are ignored.
void Quad::setVertexColor(int corner, std::uint32_t rgb) {
  if (corner >= 0 && corner < 4) _colors[corner] = rgb;
}

void Quad::readjustSize() {
  if (_texture) readjustSize(_texture->width(), _texture->height());
}

void Quad::readjustSize(float w, float h) {
  _width = w;
  _height = h;
}

void Quad::render(Painter& painter) {
  if (!_texture) {
    painter.drawQuad(nullptr, _smoothing, {0, 0, _width, _height}, {0, 0, 1, 1}, _colors, 1);
    return;
  }
  // A trimmed texture draws its region inside the frame, scaled with the quad.
  float sx = _texture->width() > 0 ? _width / _texture->width() : 1;
  float sy = _texture->height() > 0 ? _height / _texture->height() : 1;
  // With a 100-wide texture, frameX 10 and region width 80, a 200-wide quad has sx = 2 and draws
  // from x 20 with width 160.
  Rectangle r{_texture->frameX() * sx, _texture->frameY() * sy, _texture->regionWidth() * sx,
              _texture->regionHeight() * sy};
  painter.drawQuad(_texture.get(), _smoothing, r, _texture->uvRect(), _colors, 1);
}

}  // namespace platform
