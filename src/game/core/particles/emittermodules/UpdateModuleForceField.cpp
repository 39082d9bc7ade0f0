/*
 * Adds a pull toward the target to the particle's direction and rescales the sum to length 1, so
 * the heading changes but the speed does not.
 */
#include "core/particles/emittermodules/UpdateModuleForceField.h"

#include <cmath>

#include "core/particles/ParticleModel.h"

void UpdateModuleForceField::update(ParticleModel& p, double) {
  double dx = _target->x - p.x();
  double dy = _target->y - p.y();
  const double len = std::hypot(dx, dy);
  if (_kill && len < KILL_RADIUS) p.lifetime = -1;
  // Exactly on the target both differences are 0, and dividing by the length would give NaN.
  if (len > 0) {
    dx = dx / len * _force;
    dy = dy / len * _force;
  }
  p.direction.x += dx;
  p.direction.y += dy;
  const double dl = std::hypot(p.direction.x, p.direction.y);
  if (dl > 0) {
    p.direction.x /= dl;
    p.direction.y /= dl;
  }
}
