#pragma once
#include <string>

#include "platform/display/Point.h"

namespace platform {
class Stage;
}
class KButton;

// Where a scripted tap of a button id lands, checked the way a player's
// finger would meet it: the button must be on the stage, shown, touchable,
// enabled and inside the screen, and a touch at the centre of its face must
// hit the face (nothing drawn over it). Among several buttons of one id on
// the stage the first that can be tapped counts. An id not on the stage is
// reported with the ids that are.
struct ScriptTapTarget {
  KButton* button = nullptr;  // set when it can be tapped
  platform::Point centre;     // stage coordinates of the face's centre
  std::string problem;        // why not, when button is none

  static ScriptTapTarget find(platform::Stage& stage, const std::string& id);
};
