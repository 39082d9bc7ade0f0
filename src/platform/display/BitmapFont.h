#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Rectangle.h"
#include "platform/display/Texture.h"

namespace platform {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };
// "left"/"center"/"right", "top"/"center"/"bottom"; anything else: left/top.
HAlign hAlignFrom(const std::string& s);
VAlign vAlignFrom(const std::string& s);

struct BitmapChar {
  int id = 0;
  TexturePtr texture;                            // the glyph's region; null for blank glyphs (space)
  float xOffset = 0, yOffset = 0, xAdvance = 0;  // font points
  float width = 0, height = 0;
  std::map<int, float> kernings;  // previous char id -> extra advance
};

// A glyph placed by layout, in the text field's space.
struct PlacedGlyph {
  const BitmapChar* ch;
  float x, y, scale;
};

// One laid-out line: the code points [begin, end) of the text it shows
// (trailing blanks at a wrap are left out) and its width in the field.
struct TextLine {
  int begin = 0, end = 0;
  float width = 0;
};

// A bitmap font from an AngelCode XML descriptor and the texture its glyph
// coordinates refer to (an atlas sub-texture works: coordinates are
// relative to it, in its pixels).
class BitmapFont {
 public:
  BitmapFont(TexturePtr texture, const std::string& xml);
  bool valid() const { return !_chars.empty(); }
  const std::string& face() const { return _face; }
  float size() const { return _size; }  // the size the glyphs were drawn at
  float lineHeight() const { return _lineHeight; }
  float baseline() const { return _baseline; }
  const BitmapChar* getChar(int id) const;
  const TexturePtr& texture() const { return _texture; }

  // Places the glyphs of UTF-8 text in a box of width x height at a size.
  // With wrap, a line breaks only at blanks (and always at the text's own
  // line breaks); a word wider than the box stays whole on its line, wider
  // than the box: fitting it is the caller's (TextField shrinks the size).
  // textBounds gets the area used, lines the laid-out lines.
  std::vector<PlacedGlyph> layout(const std::string& text, float width, float height, float size, HAlign h, VAlign v,
                                  bool wrap, Rectangle* textBounds = nullptr,
                                  std::vector<TextLine>* lines = nullptr) const;

 private:
  TexturePtr _texture;
  std::string _face;
  float _size = 0, _lineHeight = 0, _baseline = 0;
  std::map<int, BitmapChar> _chars;
};

using BitmapFontPtr = std::shared_ptr<BitmapFont>;

// Decodes UTF-8 into code points (bad bytes become U+FFFD).
std::vector<int> decodeUtf8(const std::string& s);

}  // namespace platform
