/*
 * Spaces unit vectors evenly round a full turn: a count of 4 gives roughly (0, 1), (1, 0), (0,
 * -1), (-1, 0), and 0 or less an empty list.
 */
#include "core/particles/emittermodules/CachedDirections.h"

#include <cmath>

#include "core/utils/MathHelper.h"

std::vector<Vec2> makeCachedDirections(int count) {
  std::vector<Vec2> out;
  for (int k = 0; k < count; ++k) {
    const double a = k * MathHelper::TWO_PI / count;
    Vec2 d{std::sin(a), std::cos(a)};
    const double len = std::hypot(d.x, d.y);
    if (len > 0) d = {d.x / len, d.y / len};
    out.push_back(d);
  }
  return out;
}
