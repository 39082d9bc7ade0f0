#pragma once
#include <memory>

#include "core/particles/IEmitterUpdateModule.h"
#include "core/utils/Vec2.h"

// Steers a particle toward a point by a vector of length force on every
// call (independent of the step). With killOnFF a particle that comes
// within KILL_RADIUS units ends at the emitter's next update.
class UpdateModuleForceField : public IEmitterUpdateModule {
 public:
  static constexpr double KILL_RADIUS = 10;  // units

  UpdateModuleForceField(std::shared_ptr<Vec2> forceFieldPos, double force, bool killOnFF = false)
      : _target(std::move(forceFieldPos)), _force(force), _kill(killOnFF) {}
  void update(ParticleModel& particle, double seconds) override;

 private:
  std::shared_ptr<Vec2> _target;
  double _force;
  bool _kill;
};
