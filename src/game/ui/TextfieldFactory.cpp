/*
 * Builds text fields from one shared recipe, with the public makers differing only in the font
 * they pass to make. Fields start with empty text, and callers may realign them afterwards, as
 * ShadowTextField does.
 */
#include "ui/TextfieldFactory.h"

#include "textures/TextureProvider.h"

KTextFieldPtr TextfieldFactory::make(double width, double height, double fontSize, const char* font) {
  platform::TextFormat format;
  format.font = font;
  format.size = static_cast<float>(fontSize);
  // The colour is the same for both fonts: black text comes from choosing the black font, not from
  // this value.
  format.color = 0xFFFFFF;
  format.hAlign = platform::HAlign::Center;
  format.vAlign = platform::VAlign::Center;
  auto field = std::make_shared<KTextField>(width, height, "", format);
  field->setTouchable(false);
  field->batchable = true;
  return field;
}

KTextFieldPtr TextfieldFactory::getWhiteTexfield(double width, double height, double fontSize) {
  return make(width, height, fontSize, TextureProvider::FONT_WHITE);
}

KTextFieldPtr TextfieldFactory::getBlackTexfield(double width, double height, double fontSize) {
  return make(width, height, fontSize, TextureProvider::FONT_BLACK);
}
