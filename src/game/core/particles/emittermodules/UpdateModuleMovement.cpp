/*
 * Steps the position along the direction as stored, so the direction's length scales the distance
 * too.
 */
#include "core/particles/emittermodules/UpdateModuleMovement.h"

#include "core/particles/ParticleModel.h"

void UpdateModuleMovement::update(ParticleModel& p, double seconds) {
  p.setX(p.x() + p.direction.x * p.speed * seconds);
  p.setY(p.y() + p.direction.y * p.speed * seconds);
}
