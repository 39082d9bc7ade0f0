/*
 * Builds four additive emitters over one container and has the update cycle step them. The
 * constructor gives each emitter its modules and then registers; the show methods only place an
 * emitter and add particles, which move in later update calls. After dispose the emitters are
 * null, so updates and show calls do nothing.
 */
#include "particle/HudParticleManager.h"

#include <algorithm>
#include <cmath>

#include "context/UpdateCycleHook.h"
#include "core/particles/emittermodules/AdderModuleRoundExplosion.h"
#include "core/particles/emittermodules/AdderModuleSpawnInRectangle.h"
#include "core/particles/emittermodules/UpdateModuleForceField.h"
#include "core/particles/emittermodules/UpdateModuleGravity.h"
#include "core/particles/emittermodules/UpdateModuleMovement.h"
#include "core/particles/emittermodules/UpdateModuleRotation.h"
#include "core/particles/emittermodules/UpdateModuleScaleTo.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"

namespace {
double contentScale() { return TextureProvider::Instance() ? TextureProvider::Instance()->scaleFactor() : 1.0; }
}  // namespace

HudParticleManager::HudParticleManager(platform::DisplayObjectContainer* container, const platform::Rectangle& xpBar,
                                       const Vec2& currencyATarget, const Vec2& currencyBTarget,
                                       const Vec2& premiumTarget) {
  const double s = contentScale();
  _xp = std::make_unique<Emitter>(
      Emitter::getParticleImagesFromTextures(PARTICLES_PER_EMITTER, AtlasID::RACING, {"p_red", "p_blue", "p_green"}),
      container, platform::BlendMode::Add);
  _xp->setAdderModule(std::make_shared<AdderModuleSpawnInRectangle>(200, 200, 1, 2, 20, xpBar, 20));
  _xp->updateModules().push_back(std::make_shared<UpdateModuleMovement>());
  _xp->updateModules().push_back(std::make_shared<UpdateModuleGravity>(Vec2{0, 111119.81}));
  _xp->updateModules().push_back(std::make_shared<UpdateModuleScaleTo>(s, s, -s, -s));
  // The emitter sits two bar heights above the bar's top: a bar at y 30 with height 10 gives y 10.
  _xp->setPixelPosition(std::make_shared<Vec2>(Vec2{xpBar.x, xpBar.y - 2 * xpBar.height}));

  _ca = makeCurrencyEmitter(container, "coin_soft", currencyATarget);
  _cb = makeCurrencyEmitter(container, "currencyB", currencyBTarget);
  _cp = makeCurrencyEmitter(container, "premiumcoin", premiumTarget);

  // The flag is set only when a cycle exists, so dispose unregisters only what was registered
  // here.
  if (IUpdateCycle* cycle = UpdateCycleHook::get()) {
    cycle->registerForUpdateCycle(this);
    _registered = true;
  }
}

HudParticleManager::~HudParticleManager() { dispose(); }

std::unique_ptr<Emitter> HudParticleManager::makeCurrencyEmitter(platform::DisplayObjectContainer* container,
                                                                 const char* texture, const Vec2& target) {
  const double s = contentScale();
  auto e = std::make_unique<Emitter>(Emitter::getParticleImagesFromTex(PARTICLES_PER_EMITTER, AtlasID::RACING, texture),
                                     container, platform::BlendMode::Add);
  e->setAdderModule(std::make_shared<AdderModuleRoundExplosion>(600, 900, 4, 4, 50));
  // The force field gets a point of its own. A burst replaces the emitter's position with the
  // start point, while this point stays on the counter and keeps drawing the coins there.
  auto point = std::make_shared<Vec2>(target);
  e->updateModules().push_back(std::make_shared<UpdateModuleMovement>());
  e->updateModules().push_back(std::make_shared<UpdateModuleForceField>(point, 0.2, true));
  e->updateModules().push_back(std::make_shared<UpdateModuleRotation>(3));
  e->updateModules().push_back(std::make_shared<UpdateModuleScaleTo>(s, s, -s / 2, -s / 2));
  e->setPixelPosition(std::make_shared<Vec2>(target));
  return e;
}

void HudParticleManager::update(double seconds) {
  for (Emitter* e : {_xp.get(), _ca.get(), _cb.get(), _cp.get()})
    if (e) e->update(seconds);
}

void HudParticleManager::showXPGained() {
  if (_xp) _xp->addParticles(0.3, 3);
}

// Each currency has one emitter, so a new burst moves it to the new start point. The count is
// clamped before it is rounded down: 50 of currency A gives 2.5 and so 2 coins, 19 gives 0.95 and
// so none, 1000 gives 50 and so 20. A negative amount gives none.
void HudParticleManager::burst(Emitter& emitter, const Vec2& startPoint, double count) {
  emitter.setPixelPosition(std::make_shared<Vec2>(startPoint));
  emitter.addParticles(std::floor(std::clamp(count, 0.0, 20.0)));
}

void HudParticleManager::showCurrencyAGained(const Vec2& startPoint, int amount) {
  if (_ca) burst(*_ca, startPoint, amount / 20.0);
}

void HudParticleManager::showCurrencyBGained(const Vec2& startPoint, int amount) {
  if (_cb) burst(*_cb, startPoint, amount / 10.0);
}

void HudParticleManager::showPremiumGained(const Vec2& startPoint, int amount) {
  if (_cp) burst(*_cp, startPoint, amount);
}

// Can run twice, by an explicit call and again from the destructor: the flag is cleared and the
// pointers are reset the first time. Unregistering comes first, so the emitters are released only
// once the cycle no longer steps this object.
void HudParticleManager::dispose() {
  if (_registered) {
    // The cycle is looked up again and not kept from the constructor, since it may be gone by now.
    if (IUpdateCycle* cycle = UpdateCycleHook::get()) cycle->unregisterForUpdateCycle(this);
    _registered = false;
  }
  for (auto* e : {&_xp, &_ca, &_cb, &_cp}) {
    if (*e) (*e)->dispose();
    e->reset();
  }
}
