#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {
class DisplayObject;
}

// Walks what a screen shows and reports every text that reads badly: a line
// that breaks inside a word (not at a blank or at the text's own line
// break), a text that leaves its box or its parent's rectangle, a "#…#"
// placeholder left in, or a text key shown instead of its text. Only texts
// a player can see count: shown, not faded out, and inside the clip of the
// lists that hold them.
class TextLayoutCheck {
 public:
  static constexpr float TOLERANCE = 2;       // stage units a text may pass an edge by (anti-aliasing, rounding)
  static constexpr float SMALL_SHARE = 0.6f;  // a text set below this share of its size is noted

  struct Result {
    int texts = 0;                      // texts looked at
    std::vector<std::string> problems;  // one line each
    std::vector<std::string> notes;     // texts set much smaller than asked, one line each
  };

  // isTextKey tells a localisation key from a text.
  static Result run(const platform::DisplayObject& root, const std::function<bool(const std::string&)>& isTextKey);
};
