/*
 * Lays out one icon and one text line inside a fixed box. The icon is scaled and placed first,
 * because its final width decides how much room the text gets. Construction and every later text
 * change end in the same fitting step, which starts again from the requested font size, so a short
 * text after a long one grows back.
 */
#include "ui/KLabeledIcon.h"

#include <algorithm>

#include "ui/BackgroundHelper.h"
#include "ui/ScaleHelper.h"
#include "ui/TextfieldFactory.h"

KLabeledIcon::KLabeledIcon(double width, double height, platform::DisplayObjectPtr icon, const std::string& text,
                           double fontSize, const std::string& textAlign, double padding)
    : KPanel(width, height), _icon(std::move(icon)) {
  placeIcon(padding);
  _text = TextfieldFactory::getWhiteTexfield(width - _icon->width() - 2 * padding, height, fontSize);
  _text->setText(text);
  _text->setHAlign(platform::hAlignFrom(textAlign));
  _text->batchable = true;
  _text->setWordWrap(false);  // one line: an amount never breaks between its digits
  _fontSize = fontSize;
  fitText();
  addElement(_text, "right", "center", -padding);
}

void KLabeledIcon::setText(const std::string& text) {
  _text->setText(text);
  fitText();
}

void KLabeledIcon::fitText() {
  float size = static_cast<float>(_fontSize);
  _text->setFontSize(size);
  // Each pass cuts a tenth, so 30 goes to 27, then 24.3; the max makes the last step land exactly
  // on 12, which ends the loop even if the text is still too wide.
  while (size > MIN_FONT_SIZE && _text->textBounds().width > _text->width()) {
    size = std::max(static_cast<float>(MIN_FONT_SIZE), size * 0.9f);
    _text->setFontSize(size);
  }
}

void KLabeledIcon::placeIcon(double padding) {
  ScaleHelper::setHeightAndAutoWidth(*_icon, 0.75 * height());
  addElement(_icon, "left", "center", padding);
}

void KLabeledIcon::setIcon(platform::DisplayObjectPtr icon, double padding) {
  if (_icon) removeChild(_icon.get(), true);
  _icon = std::move(icon);
  placeIcon(padding);
}

void KLabeledIcon::addBackground() {
  auto bg = BackgroundHelper::create9ScaleUIBackgroundPanel(width(), height());
  addChildAt(bg, 0);
}
