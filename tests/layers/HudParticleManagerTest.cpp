/*
 * Checks the particle bursts a HUD manager sends towards its counters, and the sparkle shown for
 * XP. The manager puts its particles on the particle layer and registers with the application
 * context, so advancing the fixture's time moves them without direct calls.
 */
#include "particle/HudParticleManager.h"
#include "support/LayersFixture.h"

using layerstest::LayersTest;

namespace {
class HudParticleTest : public LayersTest {
 protected:
  void SetUp() override {
    LayersTest::SetUp();
    hud = std::make_unique<HudParticleManager>(layers->layerParticle().get(), platform::Rectangle{0, 0, 960, 10},
                                               Vec2{500, 20}, Vec2{650, 20}, Vec2{800, 20});
  }
  void TearDown() override {
    // The manager was given a raw pointer to the layer, so it has to go before the base class
    // tears the layers down.
    hud.reset();
    LayersTest::TearDown();
  }
  std::unique_ptr<HudParticleManager> hud;
};
}  // namespace

TEST_F(HudParticleTest, BurstCountsFollowTheAmounts) {
  struct Case {
    int kind;  // 0 A, 1 B, 2 premium
    int amount;
    int count;
  };
  // Kind 0 shows one particle per 20 units, rounded down and capped at 20: 59 gives 2, 1000 gives
  // 20 instead of 50. Kind 1 shows one per 10, kind 2 one per unit, and a negative amount shows
  // none.
  for (Case c : {Case{0, 59, 2}, Case{0, 1000, 20}, Case{0, 19, 0}, Case{1, 9, 0}, Case{1, 35, 3}, Case{2, 5, 5},
                 Case{2, -3, 0}}) {
    // Assigning alone would build the new manager while the old one still lives.
    hud.reset();
    hud = std::make_unique<HudParticleManager>(layers->layerParticle().get(), platform::Rectangle{0, 0, 960, 10},
                                               Vec2{500, 20}, Vec2{650, 20}, Vec2{800, 20});
    Emitter* e = nullptr;
    if (c.kind == 0) {
      hud->showCurrencyAGained({100, 300}, c.amount);
      e = hud->currencyAEmitter();
    } else if (c.kind == 1) {
      hud->showCurrencyBGained({100, 300}, c.amount);
      e = hud->currencyBEmitter();
    } else {
      hud->showPremiumGained({100, 300}, c.amount);
      e = hud->premiumEmitter();
    }
    EXPECT_EQ(e->lastActiveIndex(), c.count) << c.kind << " " << c.amount;
    if (c.count > 0) {
      EXPECT_NEAR(e->particleAt(0).x(), 100, 1e-9);
      EXPECT_EQ(e->particleAt(0).gfx().blendMode(), platform::BlendMode::Add);
    }
  }
}

TEST_F(HudParticleTest, CoinsFlyIntoTheirCounterAndEnd) {
  hud->showCurrencyAGained({100, 400}, 200);
  Emitter* e = hud->currencyAEmitter();
  ASSERT_EQ(e->lastActiveIndex(), 10);
  EXPECT_EQ(layers->layerParticle()->numChildren(), 10);
  EXPECT_TRUE(ApplicationContext::Instance()->isRegistered(hud.get())) << "the manager steps itself";
  advance(4.1);
  EXPECT_EQ(e->lastActiveIndex(), 0) << "every coin reached its counter or ran out of life";
  EXPECT_EQ(layers->layerParticle()->numChildren(), 0);
}

TEST_F(HudParticleTest, XpSparkleIsCappedAtItsTwentyImages) {
  hud->showXPGained();
  advance(0.5);
  Emitter* e = hud->xpEmitter();
  EXPECT_GT(e->lastActiveIndex(), 5);
  for (int i = 0; i < e->lastActiveIndex(); ++i) {
    // Falling at 200 per second for 0.5 s covers 100 units, with 1 to spare.
    EXPECT_LT(e->particleAt(i).y(), 0 + 200 * 0.5 + 1) << "starts above the window's top edge and falls";
    EXPECT_NEAR(e->particleAt(i).direction.y, 1, 1e-3);
  }
  advance(2.5);
  EXPECT_LE(e->lastActiveIndex(), 20);
  // TearDown still destroys the manager afterwards, so destruction has to tolerate an earlier
  // dispose.
  hud->dispose();
  EXPECT_FALSE(ApplicationContext::Instance()->isRegistered(hud.get()));
  EXPECT_EQ(layers->layerParticle()->numChildren(), 0);
}
