/*
 * Adds gravity × step to the direction, then rescales it to length 1; a zero sum stays zero,
 * avoiding a division by zero.
 */
#include "core/particles/emittermodules/UpdateModuleGravity.h"

#include <cmath>

#include "core/particles/ParticleModel.h"

void UpdateModuleGravity::update(ParticleModel& p, double seconds) {
  p.direction.x += _gravity->x * seconds;
  p.direction.y += _gravity->y * seconds;
  const double len = std::hypot(p.direction.x, p.direction.y);
  if (len > 0) {
    p.direction.x /= len;
    p.direction.y /= len;
  }
}
