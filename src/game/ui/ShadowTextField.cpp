/*
 * Keeps two text fields in step: alignment and text go to both, so the copies cannot drift apart.
 * The back field is added first because children added later draw on top.
 */
#include "ui/ShadowTextField.h"

#include "ui/TextfieldFactory.h"

ShadowTextField::ShadowTextField(double width, double height, double fontSize, const std::string& hAlign,
                                 const std::string& vAlign) {
  _back = TextfieldFactory::getBlackTexfield(width, height, fontSize);
  _front = TextfieldFactory::getWhiteTexfield(width, height, fontSize);
  for (auto& f : {_back, _front}) {
    f->setHAlign(platform::hAlignFrom(hAlign));
    f->setVAlign(platform::vAlignFrom(vAlign));
  }
  _back->setPosition(1, 1);
  addChild(_back);
  addChild(_front);
}

void ShadowTextField::setText(const std::string& text) {
  _back->setText(text);
  _front->setText(text);
}

void ShadowTextField::dispose() {
  if (isDisposed()) return;
  // Both fields are removed with the dispose flag before the sprite disposes itself.
  removeChild(_back.get(), true);
  removeChild(_front.get(), true);
  Sprite::dispose();
}
