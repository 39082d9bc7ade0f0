#pragma once
#include "core/utils/Vec2.h"

// A place on a ring (metres) with its angle (radians).
struct PositionAndRotation {
  Vec2 position;
  double rotationRad = 0;
};
