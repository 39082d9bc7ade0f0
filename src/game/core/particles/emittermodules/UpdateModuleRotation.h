#pragma once
#include "core/particles/IEmitterUpdateModule.h"

// Turns a particle by rotSpeed (radians per second) × step.
class UpdateModuleRotation : public IEmitterUpdateModule {
 public:
  explicit UpdateModuleRotation(double rotSpeed) : _rotSpeed(rotSpeed) {}
  void update(ParticleModel& particle, double seconds) override;

 private:
  double _rotSpeed;
};
