/*
 * Runs particles out of a fixed array whose front part is live and whose rest is free.
 * addParticles turns requested counts into spawns; update first repeats a running request, then
 * ages the live particles and removes the expired ones. A picture is added to the stage at spawn
 * and taken off at death. After dispose, both calls return at once.
 */
#include "core/particles/Emitter.h"

#include <cmath>

#include "core/logging/Logger.h"
#include "core/pool/IPoolable.h"
#include "core/pool/ObjectPoolProvider.h"
#include "textures/TextureProvider.h"

Emitter::Emitter(const std::vector<platform::DisplayObjectPtr>& particles,
                 platform::DisplayObjectContainer* particleStage, platform::BlendMode blendMode)
    : _particleStage(particleStage) {
  _particles.reserve(particles.size());
  for (const auto& gfx : particles) {
    gfx->setBlendMode(blendMode);
    _particles.push_back(std::make_unique<ParticleModel>(gfx));
  }
}

Emitter::~Emitter() { dispose(); }

namespace {
platform::DisplayObjectPtr centredImage(const std::string& atlasID, const std::string& key) {
  TextureProvider* tp = TextureProvider::Instance();
  if (!tp) Logger::LogCrash("Emitter: no texture provider for particle images");
  platform::ImagePtr img = tp->getImage(atlasID, key);
  const platform::Rectangle b = img->localBounds();
  img->setPivotX(b.width / 2);
  img->setPivotY(b.height / 2);
  return img;
}
}  // namespace

std::vector<platform::DisplayObjectPtr> Emitter::getParticleImagesFromTex(int count, const std::string& atlasID,
                                                                          const std::string& textureKey) {
  std::vector<platform::DisplayObjectPtr> out;
  for (int i = 0; i < count; ++i) out.push_back(centredImage(atlasID, textureKey));
  return out;
}

std::vector<platform::DisplayObjectPtr> Emitter::getParticleImagesFromTextures(int count, const std::string& atlasID,
                                                                               const std::vector<std::string>& keys) {
  std::vector<platform::DisplayObjectPtr> out;
  if (keys.empty()) return out;
  for (int i = 0; i < count; ++i) out.push_back(centredImage(atlasID, keys[static_cast<std::size_t>(i) % keys.size()]));
  return out;
}

void Emitter::addParticles(double count, double duration) {
  if (_disposed) return;
  _remainingDuration = duration;
  _lastCount = count;
  // Fractions add up across calls: requests of 0.4 spawn nothing twice, then the third reaches
  // about 1.2, spawns one and leaves about 0.2 owed.
  _particlesToAdd += count;
  if (_particlesToAdd < 1) return;
  const int wanted = static_cast<int>(std::floor(_particlesToAdd));
  const int free = capacity() - _lastActiveIndex;
  const int n = wanted < free ? wanted : free;
  for (int i = 0; i < n; ++i) spawnOne();
  // Only what was spawned is taken off: with 5 wanted and 2 entries free, 3 stay owed.
  _particlesToAdd -= n;
}

void Emitter::spawnOne() {
  ParticleModel& p = *_particles[static_cast<std::size_t>(_lastActiveIndex)];
  if (_adderModule) _adderModule->addParticles(p, *_pixelPosition);
  // The zero step runs before addChild, so the picture enters the stage with the modules' changes
  // already applied.
  for (const auto& m : _updateModules) m->update(p, 0);
  if (!_particleStage) Logger::LogCrash("Emitter: particles spawned without a particle stage");
  _particleStage->addChild(p.gfxPtr());
  // Raised last, so when the missing stage makes LogCrash throw, the entry still counts as free.
  ++_lastActiveIndex;
}

void Emitter::update(double seconds) {
  if (_disposed) return;
  // addParticles stores the reduced duration, so this argument is the countdown. With 1 second
  // left and steps of 0.4, three updates repeat the request, storing about 0.6, 0.2 and -0.2, and
  // the fourth does not.
  if (_remainingDuration > 0) addParticles(_lastCount, _remainingDuration - seconds);
  int i = 0;
  while (i < _lastActiveIndex) {
    ParticleModel& p = *_particles[static_cast<std::size_t>(i)];
    p.lifetime -= seconds;
    if (p.lifetime < 0) {
      p.gfx().removeFromParent();
      // Exchanging the owning pointers keeps the live entries contiguous: with 4 live, a death at
      // index 1 brings entry 3 there and leaves the dead one at 3, the first free place.
      std::swap(_particles[static_cast<std::size_t>(i)], _particles[static_cast<std::size_t>(_lastActiveIndex - 1)]);
      --_lastActiveIndex;
      continue;  // the particle that moved in is aged in this same update
    }
    for (const auto& m : _updateModules) m->update(p, seconds);
    ++i;
  }
}

void Emitter::dispose() {
  // The destructor calls this too, so pictures must not be given back or disposed twice.
  if (_disposed) return;
  _disposed = true;
  for (auto& p : _particles) {
    platform::DisplayObject& gfx = p->gfx();
    if (_particleStage && gfx.parent() == _particleStage) gfx.removeFromParent();
    if (auto* pooled = dynamic_cast<IPoolable*>(&gfx)) {
      ObjectPoolProvider::Instance().freeObjectFromPool(pooled);
    } else {
      if (gfx.parent()) gfx.removeFromParent();
      gfx.dispose();
    }
  }
  _particles.clear();
  _lastActiveIndex = 0;
  _updateModules.clear();
  _adderModule.reset();
  _particleStage = nullptr;
  _pixelPosition.reset();
}
