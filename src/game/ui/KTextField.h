#pragma once
#include <memory>
#include <string>

#include "platform/display/TextField.h"

// The game's text field: a bitmap-font field whose box is whole units
// (fractional sizes are cut).
class KTextField : public platform::TextField {
 public:
  KTextField(double width, double height, std::string text = "", platform::TextFormat format = {})
      : platform::TextField(static_cast<int>(width), static_cast<int>(height), std::move(text), std::move(format)) {}
};

using KTextFieldPtr = std::shared_ptr<KTextField>;
