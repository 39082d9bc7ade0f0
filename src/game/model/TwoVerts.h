#pragma once
#include "core/utils/Vec2.h"

// Two vertices (metres), such as the lower corners of a looping body.
struct TwoVerts {
  Vec2 A;
  Vec2 B;
};
