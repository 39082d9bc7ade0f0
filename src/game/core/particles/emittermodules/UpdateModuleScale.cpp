/*
 * Sets the scale from the share of lifetime left: 1 of 4 gives 0.25, and a zero maxLifetime gives
 * 0.
 */
#include "core/particles/emittermodules/UpdateModuleScale.h"

#include "core/particles/ParticleModel.h"

void UpdateModuleScale::update(ParticleModel& p, double) {
  const double f = (p.maxLifetime != 0 ? p.lifetime / p.maxLifetime : 0) * _dir;
  p.gfx().setScaleX(static_cast<float>(_sx * f));
  p.gfx().setScaleY(static_cast<float>(_sy * f));
}
