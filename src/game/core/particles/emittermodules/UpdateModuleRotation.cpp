/*
 * Adds this step's turn to the current rotation, without wrapping the angle here.
 */
#include "core/particles/emittermodules/UpdateModuleRotation.h"

#include "core/particles/ParticleModel.h"

void UpdateModuleRotation::update(ParticleModel& p, double seconds) {
  p.setRotation(p.rotation() + _rotSpeed * seconds);
}
