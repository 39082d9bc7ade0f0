/*
 * Prepares directions and their rotations once, then starts each particle at the emitter point
 * with a random one of these pairs and a random lifetime and speed from the given ranges.
 */
#include "core/particles/emittermodules/AdderModuleRoundExplosion.h"

#include "core/particles/ParticleModel.h"
#include "core/particles/ParticleRandom.h"
#include "core/particles/emittermodules/CachedDirections.h"
#include "core/utils/MathHelper.h"

AdderModuleRoundExplosion::AdderModuleRoundExplosion(double minSpeed, double maxSpeed, double minLifetime,
                                                     double maxLifetime, int cachedDirectionCount)
    : _minSpeed(minSpeed),
      _speedRange(maxSpeed - minSpeed),
      _minLifetime(minLifetime),
      _lifetimeRange(maxLifetime - minLifetime),
      _directions(makeCachedDirections(cachedDirectionCount)) {
  // Entry k here belongs to direction k, so both lists must keep the same length and order.
  for (const Vec2& d : _directions) _rotations.push_back(MathHelper::getRotationRad(d));
}

void AdderModuleRoundExplosion::addParticles(ParticleModel& p, const Vec2& emitterPosition) {
  p.setX(emitterPosition.x);
  p.setY(emitterPosition.y);
  p.setAlpha(1);
  if (!_directions.empty()) {
    std::size_t k = static_cast<std::size_t>(ParticleRandom::next() * static_cast<double>(_directions.size()));
    // With 8 directions a draw of 0.99 gives 7.92, cut to 7; the clamp covers a draw rounded up to
    // 1, which would give index 8.
    if (k >= _directions.size()) k = _directions.size() - 1;
    p.direction.x = _directions[k].x;
    p.direction.y = _directions[k].y;
    p.setRotation(_rotations[k]);
  }
  p.lifetime = _minLifetime + _lifetimeRange * ParticleRandom::next();
  p.maxLifetime = p.lifetime;
  p.speed = _minSpeed + _speedRange * ParticleRandom::next();
}
