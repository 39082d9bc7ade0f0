/*
 * Drives the particle emitter by hand and then its modules one at a time. An adder module sets up
 * each new particle, update modules change the live ones on each step, and the emitter ages them
 * and packs the live ones at the front of its list. Emitter tests use a fixed lifetime to make
 * deaths predictable, while module tests call a module on a single particle without any emitter.
 * Particles that find no free entry are owed and come later.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/particles/Emitter.h"
#include "core/particles/ParticleRandom.h"
#include "core/particles/emittermodules/AdderModuleRoundExplosion.h"
#include "core/particles/emittermodules/AdderModuleSpawnInRectangle.h"
#include "core/particles/emittermodules/UpdateModuleForceField.h"
#include "core/particles/emittermodules/UpdateModuleGravity.h"
#include "core/particles/emittermodules/UpdateModuleMovement.h"
#include "core/particles/emittermodules/UpdateModuleRotation.h"
#include "core/particles/emittermodules/UpdateModuleScale.h"
#include "core/particles/emittermodules/UpdateModuleScaleTo.h"
#include "core/utils/MathHelper.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

namespace {
// One frame at 60 per second, in seconds: about 0.0167.
constexpr double STEP = 1000.0 / 60.0 * 0.001;

// Gives every particle a fixed lifetime so that deaths are predictable.
struct FixedLife : IEmitterAdderModule {
  double life;
  explicit FixedLife(double l) : life(l) {}
  void addParticles(ParticleModel& p, const Vec2& at) override {
    p.setX(at.x);
    p.setY(at.y);
    // Both are set because modules such as the scaling ones work from the share of life that is
    // left.
    p.lifetime = p.maxLifetime = life;
  }
};

std::vector<platform::DisplayObjectPtr> quads(int n) {
  std::vector<platform::DisplayObjectPtr> out;
  for (int i = 0; i < n; ++i) out.push_back(std::make_shared<platform::Quad>(4, 4));
  return out;
}

class EmitterTest : public ::testing::Test {
 protected:
  void make(int capacity, double life = 10) {
    // The number of pictures is the emitter's capacity. Calling make again replaces the emitter
    // and so starts a new count.
    emitter = std::make_unique<Emitter>(quads(capacity), stage.get());
    emitter->setAdderModule(std::make_shared<FixedLife>(life));
  }
  // The emitter holds a raw pointer to the stage. Members are destroyed in reverse order, so the
  // stage has to be declared first to outlive it.
  std::shared_ptr<platform::Sprite> stage = std::make_shared<platform::Sprite>();
  std::unique_ptr<Emitter> emitter;
};
}  // namespace

TEST_F(EmitterTest, FractionsAreOwedUntilAWholeParticleIsDue) {
  make(10);
  std::vector<int> live;
  for (int i = 0; i < 4; ++i) {
    // Four quarters add up to exactly 1 in binary, so nothing is left owing afterwards. Despite
    // its name, lastActiveIndex is one past the last live particle and therefore equals the live
    // count.
    emitter->addParticles(0.25);
    live.push_back(emitter->lastActiveIndex());
  }
  EXPECT_EQ(live, (std::vector<int>{0, 0, 0, 1}));
  EXPECT_DOUBLE_EQ(emitter->particlesToAdd(), 0);
  EXPECT_EQ(stage->numChildren(), 1);
  EXPECT_EQ(emitter->particleAt(0).gfx().blendMode(), platform::BlendMode::Add);
}

TEST_F(EmitterTest, WhatFindsNoFreeEntryStaysOwed) {
  make(5, 0.05);
  emitter->addParticles(5);
  emitter->addParticles(5);
  EXPECT_EQ(emitter->lastActiveIndex(), 5);
  EXPECT_DOUBLE_EQ(emitter->particlesToAdd(), 5);
  // Kill three by hand: they die at the next update.
  for (int i = 0; i < 3; ++i) emitter->particleAt(i).lifetime = -1;
  for (int i = 3; i < 5; ++i) emitter->particleAt(i).lifetime = 1;
  // A zero step ages nobody, so just the three with a negative lifetime die. The update does not
  // serve the debt; the next addParticles does, even with 0, and fills three of the five owed.
  emitter->update(0);
  EXPECT_EQ(emitter->lastActiveIndex(), 2);
  emitter->addParticles(0);
  EXPECT_EQ(emitter->lastActiveIndex(), 5);
  EXPECT_DOUBLE_EQ(emitter->particlesToAdd(), 2);
}

TEST_F(EmitterTest, ARepeatedRequestRunsForItsDurationAndAPlainRequestEndsIt) {
  make(200);
  emitter->addParticles(3, 0.5);
  EXPECT_EQ(emitter->lastActiveIndex(), 3);
  int updates = 0;
  // The first 3 appear at once and 3 more with each update. 0.5 s holds 30 steps, but rounding may
  // leave a tiny rest that costs one more update. The total of at most 96 stays below the capacity
  // of 200, so no particle is held back.
  while (emitter->remainingDuration() > 0) {
    emitter->update(STEP);
    ++updates;
  }
  EXPECT_TRUE(updates == 30 || updates == 31) << updates;
  EXPECT_EQ(emitter->lastActiveIndex(), 3 + 3 * updates);

  make(200);
  emitter->addParticles(1, 5);
  emitter->update(STEP);
  // A request without a duration cancels the running one, so the next update adds nothing.
  emitter->addParticles(10);
  EXPECT_DOUBLE_EQ(emitter->remainingDuration(), 0);
  const int n = emitter->lastActiveIndex();
  emitter->update(STEP);
  EXPECT_EQ(emitter->lastActiveIndex(), n);
}

TEST_F(EmitterTest, ADeadParticleSwapsWithTheLastLiveOneWhichIsUpdatedInTheSamePass) {
  make(5);
  auto rot = std::make_shared<UpdateModuleRotation>(1);
  emitter->updateModules().push_back(rot);
  emitter->addParticles(5);
  ParticleModel* last = &emitter->particleAt(4);
  // Less life than the coming step of 0.01, so this particle dies. The last live one takes slot 2,
  // and the loop must look at that slot again or the moved particle would miss this update.
  emitter->particleAt(2).lifetime = 0.001;
  emitter->update(0.01);
  EXPECT_EQ(emitter->lastActiveIndex(), 4);
  // Comparing addresses shows that the entries trade particle objects and do not copy their
  // contents, so pointers to particles stay good across a swap.
  EXPECT_EQ(&emitter->particleAt(2), last);
  EXPECT_NEAR(last->rotation(), 0.01, 1e-9) << "moved in and still aged and updated once";
  EXPECT_NEAR(last->lifetime, 10 - 0.01, 1e-9);
  EXPECT_EQ(stage->numChildren(), 4);
}

TEST_F(EmitterTest, ALifetimeOfExactlyZeroSurvivesTheUpdate) {
  make(1, 0.5);
  emitter->addParticles(1);
  emitter->update(0.5);
  // A particle dies when its lifetime drops below zero, not when it reaches it.
  EXPECT_EQ(emitter->lastActiveIndex(), 1);
  emitter->update(0.0001);
  EXPECT_EQ(emitter->lastActiveIndex(), 0);
}

TEST_F(EmitterTest, DisposeDisposesOwnPicturesAndEmptiesTheStage) {
  make(3);
  emitter->addParticles(2);
  // The shared pointer keeps the picture alive past the emitter's disposal, so its state can still
  // be asked.
  auto first = emitter->particleAt(0).gfxPtr();
  emitter->dispose();
  EXPECT_EQ(stage->numChildren(), 0);
  EXPECT_TRUE(first->isDisposed());
  EXPECT_EQ(emitter->capacity(), 0);
}

TEST(EmitterModules, RoundExplosionWithFourDirectionsFacesTheWayItFlies) {
  AdderModuleRoundExplosion m(200, 600, 0.5, 1, 4);
  ASSERT_EQ(m.cachedDirections().size(), 4u);
  // Each row holds x, y and rotation. Direction k is (sin, cos) of k quarter turns, starting at
  // (0, 1) with rotation 0, while the rotation runs backwards from a full turn: k = 1 gives (1, 0)
  // and 3/4 of a turn.
  const double want[4][3] = {
      {0, 1, 0}, {1, 0, 3 * MathHelper::PI / 2}, {0, -1, MathHelper::PI}, {-1, 0, MathHelper::PI / 2}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(m.cachedDirections()[static_cast<std::size_t>(k)].x, want[k][0], 1e-9);
    EXPECT_NEAR(m.cachedDirections()[static_cast<std::size_t>(k)].y, want[k][1], 1e-9);
    EXPECT_NEAR(m.cachedRotations()[static_cast<std::size_t>(k)], want[k][2], 1e-9);
  }
  ParticleModel p(std::make_shared<platform::Quad>(2, 2));
  // Speed and lifetime are drawn at random from ranges that exclude their upper end, so many draws
  // are checked.
  for (int i = 0; i < 50; ++i) {
    m.addParticles(p, {10, 20});
    EXPECT_EQ(p.x(), 10);
    EXPECT_EQ(p.y(), 20);
    EXPECT_GE(p.speed, 200);
    EXPECT_LT(p.speed, 600);
    EXPECT_GE(p.lifetime, 0.5);
    EXPECT_LT(p.lifetime, 1);
    EXPECT_EQ(p.lifetime, p.maxLifetime);
    EXPECT_NEAR(p.rotation(), MathHelper::getRotationRad(p.direction), 1e-6);
  }
}

TEST(EmitterModules, SpawnInRectangleUsesOnlyTheRectanglesSize) {
  AdderModuleSpawnInRectangle m(200, 200, 1, 2, 1, platform::Rectangle{0, -64, 960, 64}, 20);
  ParticleModel p(std::make_shared<platform::Quad>(2, 2));
  for (int i = 0; i < 100; ++i) {
    m.addParticles(p, {100, 50});
    // The spawn point is the rectangle's corner: x runs from 100 to 100 + 960 and y from 50 to 50
    // + 64. The rectangle's own y of -64 plays no part.
    EXPECT_GE(p.x(), 100);
    EXPECT_LT(p.x(), 1060);
    EXPECT_GE(p.y(), 50);
    EXPECT_LT(p.y(), 114);
    EXPECT_EQ(p.direction.x, 0);
    EXPECT_EQ(p.direction.y, 1);
    EXPECT_DOUBLE_EQ(p.speed, 200);
  }
  // The list is handed out by reference, so callers can replace it; with one entry the draw is
  // certain.
  m.cachedDirections() = {{-1, 0}};
  m.addParticles(p, {0, 0});
  EXPECT_EQ(p.direction.x, -1);
}

TEST(EmitterModules, ScaleToRunsLinearlyByTheChangeOverTheLife) {
  ParticleModel p(std::make_shared<platform::Quad>(2, 2));
  p.maxLifetime = 2;
  UpdateModuleScaleTo m(2, 2, -2, -2);
  // The scale is the start plus the change times the share of life used: at 1 of 2 seconds, 2 - 2
  // * 0.5 = 1. The lifetime alone decides, so a zero step will do.
  for (auto [life, scale] : std::vector<std::pair<double, float>>{{2, 2}, {1, 1}, {0, 0}}) {
    p.lifetime = life;
    m.update(p, 0);
    EXPECT_FLOAT_EQ(p.gfx().scaleX(), scale);
    EXPECT_FLOAT_EQ(p.gfx().scaleY(), scale);
  }
  UpdateModuleScale s(3, 3, 1);
  p.lifetime = 1;
  s.update(p, 0);
  EXPECT_FLOAT_EQ(p.gfx().scaleX(), 1.5f);
}

TEST(EmitterModules, GravityBendsTheDirectionAndKeepsItUnit) {
  ParticleModel p(std::make_shared<platform::Quad>(2, 2));
  p.direction = {1, 0};
  UpdateModuleGravity weak(Vec2{0, 2});
  // The pull times the step is added to the direction, which is then normalised: (1, 0.0333)
  // becomes about (0.9994, 0.0333). The strong pull adds about 1852 and drowns the old direction.
  weak.update(p, STEP);
  EXPECT_NEAR(p.direction.x, 0.9994, 1e-3);
  EXPECT_NEAR(p.direction.y, 0.0333, 1e-3);
  UpdateModuleGravity strong(Vec2{0, 111119.81});
  p.direction = {1, 0};
  strong.update(p, STEP);
  EXPECT_NEAR(p.direction.y, 1, 1e-4) << "falls straight down from the first update";
}

TEST(EmitterModules, ForceFieldSteersAndEndsParticlesAtTheTarget) {
  auto target = std::make_shared<Vec2>(Vec2{100, 0});
  UpdateModuleForceField ff(target, 0.2, true);
  ParticleModel p(std::make_shared<platform::Quad>(2, 2));
  p.direction = {0, 1};
  p.lifetime = 3;
  ff.update(p, 0);
  EXPECT_GT(p.direction.x, 0) << "bent toward the target already at spawn";
  EXPECT_NEAR(std::hypot(p.direction.x, p.direction.y), 1, 1e-9);
  EXPECT_EQ(p.lifetime, 3);
  p.setX(91);
  // Reaching the target sets a negative lifetime, which an emitter turns into a death at its next
  // update.
  ff.update(p, STEP);
  EXPECT_EQ(p.lifetime, -1) << "9 units from the target";
  target->x = 500;  // held by reference
  p.setX(495);
  p.lifetime = 1;
  ff.update(p, STEP);
  EXPECT_EQ(p.lifetime, -1);
}

TEST(EmitterModules, MovementAndRotationScaleWithTheStep) {
  ParticleModel p(std::make_shared<platform::Quad>(2, 2));
  p.direction = {0.6, 0.8};
  p.speed = 100;
  UpdateModuleMovement mv;
  mv.update(p, 0);
  EXPECT_EQ(p.x(), 0);
  // 100 units per second for half a second is 50, split by the direction into 30 and 40.
  mv.update(p, 0.5);
  EXPECT_NEAR(p.x(), 30, 1e-9);
  EXPECT_NEAR(p.y(), 40, 1e-9);
  EXPECT_NEAR(p.gfx().y(), 40, 1e-4) << "position writes through to the picture";
  UpdateModuleRotation rot(3);
  rot.update(p, 0.5);
  EXPECT_NEAR(p.rotation(), 1.5, 1e-9);
}
