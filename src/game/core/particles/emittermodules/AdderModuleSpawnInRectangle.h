#pragma once
#include <vector>

#include "core/particles/IEmitterAdderModule.h"
#include "platform/display/Rectangle.h"

// Starts particles at one of M fixed random offsets inside a rectangle's
// size (the emitter point is its top-left corner; its own x and y are not
// used), flying in one of N fixed directions.
class AdderModuleSpawnInRectangle : public IEmitterAdderModule {
 public:
  AdderModuleSpawnInRectangle(int minSpeed, int maxSpeed, double minLifetime, double maxLifetime,
                              int cachedDirectionCount, const platform::Rectangle& rectangle, int cachedPositionsCount);
  void addParticles(ParticleModel& particle, const Vec2& emitterPosition) override;

  // The live list: an owner may replace the directions.
  std::vector<Vec2>& cachedDirections() { return _directions; }
  const std::vector<Vec2>& cachedPositions() const { return _positions; }

 private:
  int _minSpeed, _speedRange;
  double _minLifetime, _lifetimeRange;
  std::vector<Vec2> _directions;
  std::vector<Vec2> _positions;
};
