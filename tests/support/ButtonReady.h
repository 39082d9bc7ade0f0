#pragma once
#include <string>

#include "ui/KButton.h"

namespace testsupport {

// Whether the button with that id is on the stage and takes taps: what a
// test waits for before it taps it, as a player waits for a button to show.
inline bool buttonReady(const std::string& id) {
  KButton* b = KButton::getButtonById(id);
  return b && b->stage() && b->isEnabled();
}

}  // namespace testsupport
