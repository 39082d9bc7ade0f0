#pragma once
#include "controller/RaceServices.h"

// The race services of the running game: the process-wide event bus and
// state-switch requests through the machine dispatcher. Sounds, info lines,
// texts and tutorial gates are left for the game's race state to add.
class RaceGameServices {
 public:
  static RaceServices make();
};
