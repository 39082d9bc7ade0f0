#include "platform/display/TextField.h"

#include <cmath>
#include <map>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Painter.h"
#include "platform/log/Log.h"

namespace platform {
namespace {
std::map<std::string, BitmapFontPtr>& fonts() {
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
  if (t == _text) return;
  _text = std::move(t);
  _dirty = true;
}
void TextField::setFormat(TextFormat f) { _format = std::move(f); _dirty = true; }
void TextField::setFont(std::string n) { _format.font = std::move(n); _dirty = true; }
void TextField::setFontSize(float s) { _format.size = s; _dirty = true; }
void TextField::setColor(std::uint32_t rgb) { _format.color = rgb; }
void TextField::setHAlign(HAlign a) { _format.hAlign = a; _dirty = true; }
void TextField::setVAlign(VAlign a) { _format.vAlign = a; _dirty = true; }
void TextField::setWordWrap(bool w) { _wrap = w; _dirty = true; }

float TextField::width() const { return getBounds(parent()).width; }
float TextField::height() const { return getBounds(parent()).height; }
void TextField::setWidth(float w) { _boxW = std::max(0, static_cast<int>(std::lround(w))); _dirty = true; }
void TextField::setHeight(float h) { _boxH = std::max(0, static_cast<int>(std::lround(h))); _dirty = true; }

void TextField::relayout() const {
  if (!_dirty) return;
  _dirty = false;
  _glyphs.clear();
  _textBounds = {};
  _font = getBitmapFont(_format.font);
  if (!_font) {
    // Try again next time: the font may be registered later.
    _dirty = true;
    if (!_text.empty() && !_warned) logLine(LogLevel::Warning, "text field: font '" + _format.font + "' is not registered");
    _warned = true;
    return;
  }
  _glyphs = _font->layout(_text, static_cast<float>(_boxW), static_cast<float>(_boxH), _format.size, _format.hAlign,
                          _format.vAlign, _wrap, &_textBounds);
}

const std::vector<PlacedGlyph>& TextField::glyphs() const {
  relayout();
  return _glyphs;
}

Rectangle TextField::textBounds() const {
  relayout();
  return _textBounds;
}

void TextField::render(Painter& painter) {
  relayout();
  for (const PlacedGlyph& g : _glyphs) {
    const Texture* t = g.ch->texture.get();
    painter.drawQuad(t, TextureSmoothing::Bilinear, {g.x, g.y, g.ch->width * g.scale, g.ch->height * g.scale},
                     t->uvRect(), _format.color, 1);
  }
}

}  // namespace platform
