#pragma once
#include <string>

#include "ui/KButton.h"

namespace testsupport {

// Whether the button with that id is on the stage and takes taps: what a
// test waits for before it taps it, as a player waits for a button to show.
// A button in a container that takes no touches (a screen that has just
// opened, a layer the tutorial turned off) is not ready.
inline bool buttonReady(const std::string& id) {
  KButton* b = KButton::getButtonById(id);
  if (!b || !b->stage() || !b->isEnabled()) return false;
  for (const platform::DisplayObject* o = b; o; o = o->parent())
    if (!o->touchable()) return false;
  return true;
}

}  // namespace testsupport
