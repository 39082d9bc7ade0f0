#pragma once
#include <vector>

#include "core/particles/IEmitterAdderModule.h"

// A burst from the emitter point in one of N fixed directions; every
// particle faces the way it flies.
class AdderModuleRoundExplosion : public IEmitterAdderModule {
 public:
  // speeds in units per second, lifetimes in seconds.
  AdderModuleRoundExplosion(double minSpeed, double maxSpeed, double minLifetime, double maxLifetime,
                            int cachedDirectionCount);
  void addParticles(ParticleModel& particle, const Vec2& emitterPosition) override;

  const std::vector<Vec2>& cachedDirections() const { return _directions; }
  const std::vector<double>& cachedRotations() const { return _rotations; }

 private:
  double _minSpeed, _speedRange, _minLifetime, _lifetimeRange;
  std::vector<Vec2> _directions;
  std::vector<double> _rotations;
};
