/*
 * Sets the scale from the share of life used, 1 - q: start 1, change 2 and a quarter left give
 * 2.5.
 */
#include "core/particles/emittermodules/UpdateModuleScaleTo.h"

#include "core/particles/ParticleModel.h"

void UpdateModuleScaleTo::update(ParticleModel& p, double) {
  const double q = p.maxLifetime != 0 ? p.lifetime / p.maxLifetime : 0;
  p.gfx().setScaleX(static_cast<float>(_sx + _tx * (1 - q)));
  p.gfx().setScaleY(static_cast<float>(_sy + _ty * (1 - q)));
}
