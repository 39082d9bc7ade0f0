#pragma once

class ParticleModel;

// Changes one live particle for one step; also called once with 0 seconds
// when the particle is spawned.
class IEmitterUpdateModule {
 public:
  virtual ~IEmitterUpdateModule() = default;
  virtual void update(ParticleModel& particle, double seconds) = 0;
};
