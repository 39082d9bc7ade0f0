#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/BitmapFont.h"
#include "platform/display/DisplayObject.h"

namespace platform {

struct TextFormat {
  std::string font;  // a registered bitmap font name
  float size = 12;   // points
  std::uint32_t color = 0xFFFFFF;
  HAlign hAlign = HAlign::Center;
  VAlign vAlign = VAlign::Center;
};

// Text in a bitmap font inside a fixed box of whole points. Lines break at
// blanks when a word would pass the box's width (unless wrapping is off) and
// at the text's own line breaks, never inside a word; lines align
// horizontally and the block vertically. A text that does not fit the box at
// its size (a word wider than the box, more lines than its height holds) is
// set at the largest smaller size that fits, so a text never leaves its box.
// Untouchable by default. Setting width/height resizes the box (they do not
// scale).
class TextField : public DisplayObject {
 public:
  TextField(int width, int height, std::string text = "", TextFormat format = {});

  static void registerBitmapFont(BitmapFontPtr font, const std::string& name);
  static void unregisterBitmapFont(const std::string& name);
  static BitmapFontPtr getBitmapFont(const std::string& name);

  const std::string& text() const { return _text; }
  void setText(std::string t);
  const TextFormat& format() const { return _format; }
  void setFormat(TextFormat f);
  void setFont(std::string name);
  void setFontSize(float size);
  void setColor(std::uint32_t rgb);
  void setHAlign(HAlign a);
  void setVAlign(VAlign a);
  bool wordWrap() const { return _wrap; }
  void setWordWrap(bool w);
  bool batchable = true;  // kept for callers; text always batches with its font page
  // A rim of another colour around every glyph, drawn under the text, for
  // text that must read on any background; thickness 0 draws none.
  void setOutline(std::uint32_t rgb, float thickness);
  float outlineThickness() const { return _outlineThickness; }

  float width() const override;  // the box, times the scale
  float height() const override;
  void setWidth(float w) override;  // rounded to whole points
  void setHeight(float h) override;
  int boxWidth() const { return _boxW; }
  int boxHeight() const { return _boxH; }
  // The area the laid-out text covers, in the field's space.
  Rectangle textBounds() const;
  // The lines as laid out (code point ranges of the text) and the size the
  // text is set at: the format's size, or smaller where it had to fit.
  const std::vector<TextLine>& lines() const;
  float fittedSize() const;
  // What the drawn glyphs cover, in the field's space (empty without glyphs).
  Rectangle inkBounds() const;

  Rectangle localBounds() const override { return {0, 0, static_cast<float>(_boxW), static_cast<float>(_boxH)}; }
  void render(Painter& painter) override;
  const std::vector<PlacedGlyph>& glyphs() const;

 private:
  void relayout() const;
  int _boxW, _boxH;
  std::string _text;
  TextFormat _format;
  bool _wrap = true;
  std::uint32_t _outlineColor = 0;
  float _outlineThickness = 0;  // points
  mutable bool _dirty = true;
  mutable bool _warned = false;
  mutable std::vector<PlacedGlyph> _glyphs;
  mutable Rectangle _textBounds;
  mutable std::vector<TextLine> _lines;
  mutable float _fittedSize = 0;
  mutable Rectangle _inkBounds;
  mutable BitmapFontPtr _font;  // holds the font while glyphs point into it
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace platform
