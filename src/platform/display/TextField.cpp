/*
 * Lays out bitmap-font text in a box, shrinking it until it fits, and draws the glyphs as quads.
 * Setters that affect the layout just mark it dirty; relayout does the work when a getter or
 * render next needs the result. The layout results are mutable members for that reason, so const
 * getters may rebuild them. Fonts come by name from a registry shared by all fields.
 */
#include "platform/display/TextField.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Painter.h"
#include "platform/log/Log.h"

namespace platform {
namespace {
std::map<std::string, BitmapFontPtr>& fonts() {
  // Created on first use, so a font can be registered during static initialisation too.
  static std::map<std::string, BitmapFontPtr> m;
  return m;
}
}  // namespace

TextField::TextField(int w, int h, std::string text, TextFormat format)
    : _boxW(std::max(0, w)), _boxH(std::max(0, h)), _text(std::move(text)), _format(std::move(format)) {
  setTouchable(false);
}

void TextField::registerBitmapFont(BitmapFontPtr font, const std::string& name) { fonts()[name] = std::move(font); }
void TextField::unregisterBitmapFont(const std::string& name) { fonts().erase(name); }
BitmapFontPtr TextField::getBitmapFont(const std::string& name) {
  auto it = fonts().find(name);
  return it == fonts().end() ? nullptr : it->second;
}

void TextField::setText(std::string t) {
  // An unchanged text keeps its layout, so setting the same string each frame costs no relayout.
  if (t == _text) return;
  _text = std::move(t);
  _dirty = true;
}
void TextField::setFormat(TextFormat f) {
  _format = std::move(f);
  _dirty = true;
}
void TextField::setFont(std::string n) {
  _format.font = std::move(n);
  _dirty = true;
}
void TextField::setFontSize(float s) {
  _format.size = s;
  _dirty = true;
}
// No relayout is needed, because the colour is read when the glyphs are drawn.
void TextField::setColor(std::uint32_t rgb) { _format.color = rgb; }
void TextField::setHAlign(HAlign a) {
  _format.hAlign = a;
  _dirty = true;
}
void TextField::setVAlign(VAlign a) {
  _format.vAlign = a;
  _dirty = true;
}
void TextField::setWordWrap(bool w) {
  _wrap = w;
  _dirty = true;
}

float TextField::width() const { return getBounds(parent()).width; }
float TextField::height() const { return getBounds(parent()).height; }
void TextField::setWidth(float w) {
  _boxW = std::max(0, static_cast<int>(std::lround(w)));
  _dirty = true;
}
void TextField::setHeight(float h) {
  _boxH = std::max(0, static_cast<int>(std::lround(h)));
  _dirty = true;
}

void TextField::relayout() const {
  if (!_dirty) return;
  _dirty = false;
  // Glyphs point into the font, so they are dropped before _font is replaced below.
  _glyphs.clear();
  _textBounds = {};
  _inkBounds = {};
  _lines.clear();
  _font = getBitmapFont(_format.font);
  if (!_font) {
    // Try again next time: the font may be registered later.
    _dirty = true;
    if (!_text.empty() && !_warned)
      logLine(LogLevel::Warning, "text field: font '" + _format.font + "' is not registered");
    _warned = true;
    return;
  }
  const float w = static_cast<float>(_boxW), h = static_cast<float>(_boxH);
  // Each call overwrites the glyphs, lines and text bounds, so the size tried last is the one that
  // stays.
  auto layoutAt = [&](float size) {
    _glyphs = _font->layout(_text, w, h, size, _format.hAlign, _format.vAlign, _wrap, &_textBounds, &_lines);
    _fittedSize = size;
  };
  // What the glyphs cover must lie in the box; a box without width or
  // height (0) sets no bound that way.
  auto fits = [&]() {
    // Besides testing, this records the ink bounds of the current glyphs. The slack of half a
    // point lets a box 100 wide take ink up to 100.5.
    _inkBounds = {};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const PlacedGlyph& g : _glyphs) {
      x0 = std::min(x0, g.x);
      y0 = std::min(y0, g.y);
      x1 = std::max(x1, g.x + g.ch->width * g.scale);
      y1 = std::max(y1, g.y + g.ch->height * g.scale);
    }
    if (_glyphs.empty()) return true;
    _inkBounds = {x0, y0, x1 - x0, y1 - y0};
    constexpr float slack = 0.5f;
    return (w <= 0 || (x0 >= -slack && x1 <= w + slack)) && (h <= 0 || (y0 >= -slack && y1 <= h + slack));
  };
  const float size = _format.size;
  layoutAt(size);
  if (_text.empty() || size <= 0 || fits()) return;
  // Wrapping changes with the size, so the largest size that fits is searched.
  float lo = 0, hi = size;
  // lo is the largest size found to fit and hi the smallest found not to. Starting from size 24,
  // the first try is 12, and 14 halvings narrow the gap to about 0.0015 points.
  for (int step = 0; step < 14; ++step) {
    const float mid = (lo + hi) / 2;
    layoutAt(mid);
    if (fits()) lo = mid;
    else hi = mid;
  }
  // The last try may have been one that failed, so the text is laid out again at lo. If no try
  // fitted, lo is still 0 and the floor keeps the size above zero.
  layoutAt(std::max(lo, 0.01f));
  // Called for its side effect: the ink bounds must match the final layout.
  fits();
}

Rectangle TextField::inkBounds() const {
  relayout();
  return _inkBounds;
}

const std::vector<TextLine>& TextField::lines() const {
  relayout();
  return _lines;
}

float TextField::fittedSize() const {
  relayout();
  return _fittedSize;
}

const std::vector<PlacedGlyph>& TextField::glyphs() const {
  relayout();
  return _glyphs;
}

Rectangle TextField::textBounds() const {
  relayout();
  return _textBounds;
}

void TextField::setOutline(std::uint32_t rgb, float thickness) {
  _outlineColor = rgb;
  // The rim takes no part in layout or ink bounds, so it can reach past the box by its thickness.
  _outlineThickness = std::max(0.0f, thickness);
}

void TextField::render(Painter& painter) {
  relayout();
  if (_outlineThickness > 0) {
    // The glyphs again in the rim's colour, shifted to eight sides.
    const float d = _outlineThickness, e = d * 0.7071f;
    // The diagonals are scaled to lie as far out as the straight shifts: thickness 2 gives about
    // 1.41 on each axis.
    const Point offsets[] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {e, e}, {-e, e}, {e, -e}, {-e, -e}};
    for (const Point& o : offsets)
      for (const PlacedGlyph& g : _glyphs) {
        const Texture* t = g.ch->texture.get();
        painter.drawQuad(t, TextureSmoothing::Bilinear,
                         {g.x + o.x, g.y + o.y, g.ch->width * g.scale, g.ch->height * g.scale}, t->uvRect(),
                         _outlineColor, 1);
      }
  }
  // The text is drawn after the whole rim, so one glyph's rim can't cover its neighbour.
  for (const PlacedGlyph& g : _glyphs) {
    const Texture* t = g.ch->texture.get();
    painter.drawQuad(t, TextureSmoothing::Bilinear, {g.x, g.y, g.ch->width * g.scale, g.ch->height * g.scale},
                     t->uvRect(), _format.color, 1);
  }
}

}  // namespace platform
