#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class DisplayObject;
}

// Walks what a screen shows and reports every text a player cannot read
// well: a line that breaks inside a word (not at a blank or at the text's
// own line break), a text that leaves its box or its parent's rectangle, a
// text set far below its size to fit its box or too small to read, a
// button's label on more than two lines, a text over its button's icon
// or badge or over another text of its button, two texts of the screen over
// each other, a "#…#" placeholder left in, or a text key shown instead of
// its text. Only texts a player can see count: shown, not faded out, and
// inside the clip of the lists that hold them.
class TextLayoutCheck {
 public:
  static constexpr float TOLERANCE = 2;  // stage units a text may pass an edge or touch a neighbour by
  // A text may shrink to fit its box down to this share of its size and no
  // further: below it, it no longer reads like its neighbours and soon not
  // at all (a 24-point label set below 14.4 points).
  static constexpr float MIN_SHARE = 0.6f;
  // And however it got there (its own size, a scale around it), no text
  // stands less than this high on the 960-unit stage.
  static constexpr float MIN_STAGE_SIZE = 12;
  // A button's label is read at a glance: a word or two, on two lines at most.
  static constexpr std::size_t MAX_LABEL_LINES = 2;
  // What hides a text under another: a picture drawn between them, covering
  // their overlap, at least this opaque (a popup's panel; not its dimmer).
  static constexpr float COVER_ALPHA = 0.9f;

  struct Result {
    int texts = 0;                      // texts looked at
    std::vector<std::string> problems;  // one line each
  };

  // isTextKey tells a localisation key from a text.
  static Result run(const platform::DisplayObject& root, const std::function<bool(const std::string&)>& isTextKey);
};
