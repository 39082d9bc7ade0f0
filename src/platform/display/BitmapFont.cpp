/*
 * Turns a font descriptor and its texture into a glyph table and places UTF-8 text with it. The
 * constructor scans the flat tags and stores the metrics in points. The layout decodes the text,
 * gathers glyphs into lines in unscaled font points, wrapping as it goes, and then aligns and
 * scales those lines into the box. Placed glyphs point into the font's own map, which does not
 * change after construction, so they must not outlive the font.
 */
#include "platform/display/BitmapFont.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>

#include "platform/log/Log.h"

namespace platform {
namespace {
// A tag of the descriptor with its attributes; the format is flat enough
// that a scanner over "<name a="1" b="2"/>" elements serves.
struct Tag {
  std::string name;
  std::map<std::string, std::string> attrs;
  // A missing attribute gives def, while a value that does not start with a number gives 0, as
  // strtof does.
  float num(const std::string& k, float def = 0) const {
    auto it = attrs.find(k);
    return it == attrs.end() ? def : std::strtof(it->second.c_str(), nullptr);
  }
};

std::vector<Tag> scanTags(const std::string& xml) {
  std::vector<Tag> out;
  size_t i = 0;
  while ((i = xml.find('<', i)) != std::string::npos) {
    size_t end = xml.find('>', i);
    if (end == std::string::npos) break;
    // Closing tags, the XML declaration and comments carry no data for the font and are skipped up
    // to the next '>'.
    if (xml[i + 1] == '/' || xml[i + 1] == '?' || xml[i + 1] == '!') {
      i = end + 1;
      continue;
    }
    Tag t;
    size_t p = i + 1;
    while (p < end && !isspace(static_cast<unsigned char>(xml[p])) && xml[p] != '/') t.name += xml[p++];
    while (p < end) {
      while (p < end && (isspace(static_cast<unsigned char>(xml[p])) || xml[p] == '/')) p++;
      size_t eq = xml.find('=', p);
      if (eq == std::string::npos || eq > end) break;
      std::string key = xml.substr(p, eq - p);
      key.erase(std::remove_if(key.begin(), key.end(), [](char c) { return isspace(static_cast<unsigned char>(c)); }),
                key.end());
      size_t q = eq + 1;
      while (q < end && isspace(static_cast<unsigned char>(xml[q]))) q++;
      if (q >= end) break;
      char quote = xml[q];
      size_t close = xml.find(quote, q + 1);
      if ((quote != '"' && quote != '\'') || close == std::string::npos) break;
      t.attrs[key] = xml.substr(q + 1, close - q - 1);
      p = close + 1;
      if (close > end) end = xml.find('>', close);
    }
    out.push_back(std::move(t));
    i = end + 1;
  }
  return out;
}
}  // namespace

HAlign hAlignFrom(const std::string& s) {
  if (s == "center") return HAlign::Center;
  if (s == "right") return HAlign::Right;
  return HAlign::Left;
}

VAlign vAlignFrom(const std::string& s) {
  if (s == "center") return VAlign::Center;
  if (s == "bottom") return VAlign::Bottom;
  return VAlign::Top;
}

std::vector<int> decodeUtf8(const std::string& s) {
  std::vector<int> out;
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte tell how many continuation bytes follow. A stray continuation
    // byte or an impossible lead gives -1 and becomes one U+FFFD.
    int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (n < 0) {
      out.push_back(0xFFFD);
      i++;
      continue;
    }
    // Keeps the payload bits of the lead byte: 5, 4 or 3 of them for n of 1, 2 or 3. For the bytes
    // C3 A9, C3 leaves 3, and (3 << 6) | 0x29 gives 0xE9.
    int cp = n == 0 ? c : (c & (0x3F >> n));
    bool ok = i + static_cast<size_t>(n) < s.size();
    for (int k = 1; ok && k <= n; ++k) {
      auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Skips just the lead byte, so a valid character right after a truncated sequence is still
      // decoded.
      i++;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(n) + 1;
  }
  return out;
}

BitmapFont::BitmapFont(TexturePtr texture, const std::string& xml) : _texture(std::move(texture)) {
  // The descriptor counts in texture pixels; dividing by the texture's scale gives points. At
  // scale 2 an xadvance of 24 becomes 12.
  float s = _texture ? _texture->scale() : 1;
  for (const Tag& t : scanTags(xml)) {
    if (t.name == "info") {
      _face = t.attrs.count("face") ? t.attrs.at("face") : "";
      _size = std::abs(t.num("size")) / s;
    } else if (t.name == "common") {
      _lineHeight = t.num("lineHeight") / s;
      _baseline = t.num("base") / s;
    } else if (t.name == "char") {
      BitmapChar c;
      c.id = static_cast<int>(t.num("id"));
      c.xOffset = t.num("xoffset") / s;
      c.yOffset = t.num("yoffset") / s;
      c.xAdvance = t.num("xadvance") / s;
      c.width = t.num("width") / s;
      c.height = t.num("height") / s;
      // A glyph without area keeps a null texture but stays in the table, because its advance
      // still moves the cursor.
      if (c.width > 0 && c.height > 0 && _texture)
        c.texture = Texture::fromTexture(_texture, {t.num("x") / s, t.num("y") / s, c.width, c.height});
      _chars[c.id] = c;
    } else if (t.name == "kerning") {
      // Stored on the second glyph under the id of the first, which is how the layout looks it up
      // with the previous character. The char tags must come before the kerning tags, since a pair
      // whose second glyph is not yet known is dropped.
      auto it = _chars.find(static_cast<int>(t.num("second")));
      if (it != _chars.end()) it->second.kernings[static_cast<int>(t.num("first"))] = t.num("amount") / s;
    }
  }
  if (_size <= 0) _size = _lineHeight > 0 ? _lineHeight : 1;
  if (_chars.empty()) logLine(LogLevel::Error, "font: descriptor has no glyphs");
}

const BitmapChar* BitmapFont::getChar(int id) const {
  auto it = _chars.find(id);
  return it == _chars.end() ? nullptr : &it->second;
}

std::vector<PlacedGlyph> BitmapFont::layout(const std::string& text, float width, float height, float size, HAlign h,
                                            VAlign v, bool wrap, Rectangle* textBounds,
                                            std::vector<TextLine>* lineOut) const {
  struct LineChar {
    const BitmapChar* ch;
    float x;    // font points from the line start
    int index;  // code point of the text
  };
  struct Line {
    std::vector<LineChar> chars;
    float width = 0;
    int begin = 0, end = 0;
  };
  float scale = size > 0 && _size > 0 ? size / _size : 1;
  // The box width in font points, so that wrapping can compare unscaled advances. A font of size
  // 12 laid out at 24 has scale 2, and a box of 100 gives a limit of 50.
  float limit = width / scale;
  wrap = wrap && width > 0;  // a box without width sets no line length
  std::vector<Line> lines(1);
  float cursor = 0;
  int prev = -1;
  // The width covers the glyphs up to the last non-blank one, their ink
  // too where it reaches past the advance (a "K" at the end of a
  // right-aligned line stays in the box); the line's end is the code point
  // after it.
  auto measure = [](Line& l, int fallbackEnd) {
    l.width = 0;
    l.end = fallbackEnd;
    for (const auto& c : l.chars)
      if (c.ch->id != ' ') {
        l.width = std::max({l.width, c.x + c.ch->xAdvance, c.x + c.ch->xOffset + c.ch->width});
        l.end = c.index + 1;
      }
    if (l.end < l.begin) l.end = l.begin;
  };
  const std::vector<int> cps = decodeUtf8(text);
  for (int i = 0; i < static_cast<int>(cps.size()); ++i) {
    const int cp = cps[static_cast<size_t>(i)];
    if (cp == '\n') {
      measure(lines.back(), lines.back().begin);
      lines.emplace_back();
      lines.back().begin = i + 1;
      cursor = 0;
      prev = -1;
      continue;
    }
    if (cp == '\t') {
      // A tab moves on to the next stop, four spaces apart (leaderboard rows).
      const BitmapChar* space = getChar(' ');
      const float stop = space ? 4.0f * static_cast<float>(space->xAdvance) : 0.0f;
      // With a space advance of 5 the stops are 20 apart: a cursor at 13 moves to 20, and one
      // already at 20 moves to 40. The tab adds no glyph to the line, so wrapping cannot break at
      // it.
      if (stop > 0) cursor = (std::floor(cursor / stop) + 1) * stop;
      prev = -1;
      continue;
    }
    const BitmapChar* ch = getChar(cp);
    if (!ch) ch = getChar('?');
    if (!ch) continue;
    if (prev >= 0) {
      auto k = ch->kernings.find(prev);
      if (k != ch->kernings.end()) cursor += k->second;
    }
    Line& line = lines.back();
    // Blanks do not trigger a wrap, so they may run past the limit, and the first glyph of a line
    // is placed however wide it is.
    if (wrap && cp != ' ' && !line.chars.empty() && cursor + ch->xAdvance > limit) {
      // Break at the last blank that follows a word of this line; a line
      // without one keeps its word whole, however wide.
      int lastSpace = -1;
      for (int k = static_cast<int>(line.chars.size()) - 1; k >= 0; --k)
        if (line.chars[static_cast<size_t>(k)].ch->id == ' ') {
          lastSpace = k;
          break;
        }
      // Leading blanks alone are no place to break, since that would leave an empty line behind.
      int wordBefore = -1;
      for (int k = 0; k < lastSpace; ++k)
        if (line.chars[static_cast<size_t>(k)].ch->id != ' ') {
          wordBefore = k;
          break;
        }
      if (lastSpace >= 0 && wordBefore >= 0) {
        Line next;
        const size_t first = static_cast<size_t>(lastSpace) + 1;
        // The x of the first glyph to move, which becomes 0 on the new line. For "ab cd" with
        // advances of 10 and a limit of 45, "d" would end at 50, so "c" moves from 30 to 0, the
        // cursor drops from 40 to 10 and "d" lands there. If the blank is the last glyph, nothing
        // moves and the new line starts at the current character.
        const float shift = first < line.chars.size() ? line.chars[first].x : cursor;
        next.begin = first < line.chars.size() ? line.chars[first].index : i;
        for (size_t k = first; k < line.chars.size(); ++k)
          next.chars.push_back({line.chars[k].ch, line.chars[k].x - shift, line.chars[k].index});
        line.chars.resize(static_cast<size_t>(lastSpace));
        while (!line.chars.empty() && line.chars.back().ch->id == ' ') line.chars.pop_back();
        cursor -= shift;
        // Must come before the push_back, which may reallocate the lines and invalidate this
        // reference.
        measure(line, line.begin);
        lines.push_back(std::move(next));
      }
    }
    lines.back().chars.push_back({ch, cursor, i});
    cursor += ch->xAdvance;
    prev = cp;
  }
  measure(lines.back(), lines.back().begin);

  float lineH = _lineHeight * scale;
  float totalH = lineH * static_cast<float>(lines.size());
  // Text taller than the box starts above it: with a height of 40 and 60 of text, y0 is -10 for
  // center and -20 for bottom.
  float y0 = v == VAlign::Center ? (height - totalH) / 2 : v == VAlign::Bottom ? height - totalH : 0;
  std::vector<PlacedGlyph> out;
  float minX = width, maxX = 0;
  if (lineOut) lineOut->clear();
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    float w = l.width * scale;
    float x0 = h == HAlign::Center ? (width - w) / 2 : h == HAlign::Right ? width - w : 0;
    // The first line counts even when empty, so empty text still gets bounds at its alignment
    // point: centered in a width of 100 they have x 50 and width 0. Later empty lines do not widen
    // the area.
    if (!l.chars.empty() || li == 0) {
      minX = std::min(minX, x0);
      maxX = std::max(maxX, x0 + w);
    }
    if (lineOut) lineOut->push_back({l.begin, l.end, w});
    float ly = y0 + lineH * static_cast<float>(li);
    for (const auto& c : l.chars) {
      if (!c.ch->texture) continue;
      out.push_back({c.ch, x0 + (c.x + c.ch->xOffset) * scale, ly + c.ch->yOffset * scale, scale});
    }
  }
  if (textBounds) *textBounds = {minX, y0, std::max(0.0f, maxX - minX), totalH};
  return out;
}

}  // namespace platform
