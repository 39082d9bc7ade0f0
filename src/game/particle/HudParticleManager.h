#pragma once
#include <memory>

#include "core/IDisposable.h"
#include "core/IUpdateable.h"
#include "core/particles/Emitter.h"
#include "core/utils/Vec2.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Rectangle.h"

// The top bar's particle effects on the particle layer: an experience
// sparkle falling from the top edge of the window and money that bursts
// out of a point and flies into its counter. Steps itself on the update
// cycle from construction until dispose.
class HudParticleManager : public IUpdateable, public IDisposable {
 public:
  static constexpr int PARTICLES_PER_EMITTER = 20;

  // Points and the bar rectangle in stage units.
  HudParticleManager(platform::DisplayObjectContainer* particleContainer, const platform::Rectangle& xpBar,
                     const Vec2& currencyATarget, const Vec2& currencyBTarget, const Vec2& premiumTarget);
  ~HudParticleManager() override;

  void update(double seconds) override;
  // 0.3 sparkle particles per update for 3 s.
  void showXPGained();
  // Bursts from a stage point: amount / 20, amount / 10 and amount coins,
  // each cut to a whole number from 0 to 20.
  void showCurrencyAGained(const Vec2& startPoint, int amount);
  void showCurrencyBGained(const Vec2& startPoint, int amount);
  void showPremiumGained(const Vec2& startPoint, int amount);
  void dispose() override;

  Emitter* xpEmitter() const { return _xp.get(); }
  Emitter* currencyAEmitter() const { return _ca.get(); }
  Emitter* currencyBEmitter() const { return _cb.get(); }
  Emitter* premiumEmitter() const { return _cp.get(); }

 private:
  std::unique_ptr<Emitter> makeCurrencyEmitter(platform::DisplayObjectContainer* container, const char* texture,
                                               const Vec2& target);
  static void burst(Emitter& emitter, const Vec2& startPoint, double count);

  std::unique_ptr<Emitter> _xp, _ca, _cb, _cp;
  bool _registered = false;
};
