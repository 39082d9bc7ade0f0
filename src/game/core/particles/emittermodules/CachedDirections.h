#pragma once
#include <vector>

#include "core/utils/Vec2.h"

// N unit vectors, the k-th (sin(k 2π/N), cos(k 2π/N)): direction 0 points
// down the screen and the list turns through right, up and left.
std::vector<Vec2> makeCachedDirections(int count);
