#pragma once
#include "ui/KTextField.h"

// The only maker of text fields: the font ("shocks" white, "shocks_black"
// black), colour white, the standard sizes; fields take no touches, are
// batchable and centre their text.
class TextfieldFactory {
 public:
  static KTextFieldPtr getWhiteTexfield(double width, double height, double fontSize);
  static KTextFieldPtr getBlackTexfield(double width, double height, double fontSize);
  static KTextFieldPtr getSmallTexfield(double width, double height) { return getWhiteTexfield(width, height, 18); }
  static KTextFieldPtr getNormalTexfield(double width, double height) { return getWhiteTexfield(width, height, 24); }
  static KTextFieldPtr getSmallHeadlineTexfield(double width, double height) {
    return getWhiteTexfield(width, height, 26);
  }
  static KTextFieldPtr getBigHeadlineTexfield(double width, double height) {
    return getWhiteTexfield(width, height, 32);
  }
  static KTextFieldPtr getSuperBigHeadlineTexfield(double width, double height) {
    return getWhiteTexfield(width, height, 50);
  }

 private:
  static KTextFieldPtr make(double width, double height, double fontSize, const char* font);
};
