#pragma once
#include <string>

#include "platform/display/Sprite.h"
#include "ui/KTextField.h"

// White text over a black copy one unit right and down, for text on busy
// backgrounds.
class ShadowTextField : public platform::Sprite {
 public:
  ShadowTextField(double width, double height, double fontSize, const std::string& hAlign = "left",
                  const std::string& vAlign = "center");
  void setText(const std::string& text);
  const std::string& text() const { return _front->text(); }
  const KTextFieldPtr& front() const { return _front; }
  const KTextFieldPtr& back() const { return _back; }
  void dispose() override;

 private:
  KTextFieldPtr _back, _front;
};
