#pragma once
#include <optional>
#include <string>

#include "ui/KButton.h"

// A back button as it was before someone took the HUD's button over: its
// label text (none when it had none or was hidden) and its callback.
struct BackButtonState {
  std::optional<std::string> text;
  KButton::Callback cb;
};
