#pragma once
#include "model/car/CarModifierMap.h"

// An item that changes the car for a while (a booster, the head-start
// reward): what it modifies and its remaining time in seconds (-1: none).
struct ActiveItem {
  ModifierSource source;
  double duration = -1.0;
  const std::string& id() const { return source.id; }
};
