#pragma once
#include "core/utils/Vec2.h"

class ParticleModel;

// Gives a free particle its starting state: position, alpha, direction,
// speed, lifetime and rotation.
class IEmitterAdderModule {
 public:
  virtual ~IEmitterAdderModule() = default;
  virtual void addParticles(ParticleModel& particle, const Vec2& emitterPosition) = 0;
};
