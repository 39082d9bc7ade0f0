/*
 * Draws a fixed set of offsets in the constructor, then starts each particle at the emitter point
 * plus one of them, with a random lifetime and speed. Offset and direction are picked
 * independently, so where a particle starts does not decide where it flies.
 */
#include "core/particles/emittermodules/AdderModuleSpawnInRectangle.h"

#include "core/particles/ParticleModel.h"
#include "core/particles/ParticleRandom.h"
#include "core/particles/emittermodules/CachedDirections.h"
#include "core/utils/MathHelper.h"

AdderModuleSpawnInRectangle::AdderModuleSpawnInRectangle(int minSpeed, int maxSpeed, double minLifetime,
                                                         double maxLifetime, int cachedDirectionCount,
                                                         const platform::Rectangle& rectangle, int cachedPositionsCount)
    : _minSpeed(minSpeed),
      _speedRange(maxSpeed - minSpeed),
      _minLifetime(minLifetime),
      _lifetimeRange(maxLifetime - minLifetime),
      _directions(makeCachedDirections(cachedDirectionCount)) {
  for (int i = 0; i < cachedPositionsCount; ++i) {
    // Two separate draws spread the offsets over the whole area; a single shared one would put
    // them all on the diagonal.
    const double r1 = ParticleRandom::next();
    const double r2 = ParticleRandom::next();
    _positions.push_back({r1 * rectangle.width, r2 * rectangle.height});
  }
}

void AdderModuleSpawnInRectangle::addParticles(ParticleModel& p, const Vec2& emitterPosition) {
  Vec2 offset;
  if (!_positions.empty()) {
    offset =
        _positions[static_cast<std::size_t>(MathHelper::randomBetween(0, static_cast<int>(_positions.size()) - 1))];
  }
  p.setX(emitterPosition.x + offset.x);
  p.setY(emitterPosition.y + offset.y);
  p.setAlpha(1);
  // An owner can empty this list through cachedDirections(); a particle then keeps the direction
  // it already had.
  if (!_directions.empty()) {
    const Vec2& d =
        _directions[static_cast<std::size_t>(MathHelper::randomBetween(0, static_cast<int>(_directions.size()) - 1))];
    p.direction.x = d.x;
    p.direction.y = d.y;
  }
  p.lifetime = _minLifetime + _lifetimeRange * ParticleRandom::next();
  p.maxLifetime = p.lifetime;
  // The bounds are whole numbers but the product is a double: 2 to 5 with a draw of 0.5 gives 3.5.
  p.speed = _minSpeed + _speedRange * ParticleRandom::next();
  p.setRotation(360 * ParticleRandom::next());
}
