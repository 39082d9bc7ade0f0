#pragma once
#include <memory>

#include "core/particles/IEmitterUpdateModule.h"
#include "core/utils/Vec2.h"

// Bends the direction toward a gravity vector (units per second squared of
// direction change); the speed stays. The vector is held by reference.
class UpdateModuleGravity : public IEmitterUpdateModule {
 public:
  explicit UpdateModuleGravity(std::shared_ptr<Vec2> gravity) : _gravity(std::move(gravity)) {}
  explicit UpdateModuleGravity(Vec2 gravity) : _gravity(std::make_shared<Vec2>(gravity)) {}
  void update(ParticleModel& particle, double seconds) override;

 private:
  std::shared_ptr<Vec2> _gravity;
};
