#pragma once
#include "core/particles/IEmitterUpdateModule.h"

// Moves a particle along its direction by speed × step.
class UpdateModuleMovement : public IEmitterUpdateModule {
 public:
  void update(ParticleModel& particle, double seconds) override;
};
