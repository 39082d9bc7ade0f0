/*
 * Takes animation clips out of the object pools and gives them back, checking what a clip is like
 * when taken, what is reset in between and what survives. The fixture loads the textures, then
 * registers one pool per clip class with the shared provider, and disposes the provider after each
 * test. Clips join the shared animation clock while in use and leave it when freed. Pooled clips
 * must be freed and not disposed, a rule the emitter has to follow as well.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/particles/Emitter.h"
#include "core/pool/ObjectPoolID.h"
#include "core/pool/ObjectPoolProvider.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/Sprite.h"
#include "support/LayersFixture.h"
#include "ui/animation/LevelUpMovie.h"
#include "ui/animation/MechanicFace.h"
#include "view/racetrack/clips/DebrisAni.h"
#include "view/racetrack/clips/DroneAni.h"
#include "view/racetrack/clips/GravityAni.h"
#include "view/racetrack/clips/HeatsphereClip.h"
#include "view/racetrack/clips/LargeAccellerationAni.h"
#include "view/racetrack/clips/LaserAni.h"
#include "view/racetrack/clips/MediumAccellerationAni.h"
#include "view/racetrack/clips/MediumCoinAni.h"
#include "view/racetrack/clips/ResourceBuildingAni.h"
#include "view/racetrack/clips/SmallAccellerationAni.h"
#include "view/racetrack/clips/SmallCoinAni.h"
#include "view/racetrack/clips/SuperSpeedClip.h"
#include "view/racetrack/clips/ThunderAni.h"
#include "view/racetrack/clips/TriggerAni.h"

namespace {
class ClipPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Textures come first, since the clips are made from them.
    layerstest::ensureTextures();
    auto& p = ObjectPoolProvider::Instance();
    p.createNewPool<HeatsphereClip>(ObjectPoolID::ANIMATION_HEATSPHERE, false);
    p.createNewPool<ResourceBuildingAni>(ObjectPoolID::ANIMATION_RESOURCEBUILDING, false);
    p.createNewPool<DebrisAni>(ObjectPoolID::ANIMATION_DEBRIS, false);
    p.createNewPool<ThunderAni>(ObjectPoolID::ANIMATION_THUNDER, false);
    p.createNewPool<SmallAccellerationAni>(ObjectPoolID::ANIMATION_SMALLACC, false);
    p.createNewPool<MediumAccellerationAni>(ObjectPoolID::ANIMATION_MEDIUMACC, false);
    p.createNewPool<LargeAccellerationAni>(ObjectPoolID::ANIMATION_LARGEACC, false);
    p.createNewPool<SmallCoinAni>(ObjectPoolID::ANIMATION_SMALLCOIN, false);
    p.createNewPool<MediumCoinAni>(ObjectPoolID::ANIMATION_MEDIUMCOIN, false);
    p.createNewPool<GravityAni>(ObjectPoolID::ANIMATION_GRAVITY, false);
    p.createNewPool<TriggerAni>(ObjectPoolID::ANIMATION_TRIGGER, false);
    p.createNewPool<DroneAni>(ObjectPoolID::ANIMATION_DRONE, false);
    p.createNewPool<LaserAni>(ObjectPoolID::ANIMATION_LASER, false);
    p.createNewPool<SuperSpeedClip>(ObjectPoolID::ANIMATION_SUPERSPEED, false);
    p.createNewPool<LevelUpMovie>(ObjectPoolID::ANIMATION_LEVELUP, false);
    p.createNewPool<MechanicFace>(ObjectPoolID::MECHANIC_FACE, false);
  }
  // The provider is a singleton, so pools left here would still be registered when the next SetUp
  // creates them again.
  void TearDown() override { ObjectPoolProvider::Instance().dispose(); }
  ObjectPoolProvider& pools = ObjectPoolProvider::Instance();
};
}  // namespace

TEST_F(ClipPoolTest, EveryClipHasItsFramesRateAndPool) {
  struct Case {
    const char* pool;
    int frames;
    float fps;
  };
  // Pools are named by their literal strings, so a changed ID no longer matches its row. Frames
  // divided by rate give the length of one run: 7 frames at 12 per second last about 0.58 s, 19 at
  // 4 last 4.75 s. The laser has no row here and is covered by a test of its own.
  for (Case c :
       {Case{"ANIMATION_HEATSPHERE", 5, 20}, Case{"ANIMATION_RESOURCEBUILDING", 13, 12},
        Case{"ANIMATION_DEBRIS", 5, 12}, Case{"ANIMATION_THUNDER", 7, 12}, Case{"boostani_", 7, 12},
        Case{"boostani_m_", 7, 12}, Case{"boostani_g_", 7, 12}, Case{"coinani_", 8, 12}, Case{"coinani_5_", 8, 12},
        Case{"gravity", 11, 12}, Case{"ANIMATION_TRIGGER", 9, 12}, Case{"ANIMATION_DRONE", 8, 12},
        Case{"ANIMATION_SUPERSPEED", 4, 30}, Case{"ANIMATION_LEVELUP", 32, 24}, Case{"MECHANIC_FACE", 19, 4}}) {
    auto clip = pools.getNextObjectFromPoolAs<PoolableClip>(c.pool);
    ASSERT_NE(clip, nullptr) << c.pool;
    EXPECT_EQ(clip->poolId(), c.pool);
    EXPECT_EQ(clip->numFrames(), c.frames) << c.pool;
    EXPECT_FLOAT_EQ(clip->fps(), c.fps) << c.pool;
    // A clip that stayed on the clock after being freed would go on playing inside its pool.
    EXPECT_TRUE(platform::AnimationClock::shared().contains(clip.get()));
    pools.freeObjectFromPool(clip.get());
    EXPECT_FALSE(platform::AnimationClock::shared().contains(clip.get()));
  }
  EXPECT_EQ(pools.getNextObjectFromPoolAs<PoolableClip>("ANIMATION_SUPERSPEED")->blendMode(), platform::BlendMode::Add);
}

TEST_F(ClipPoolTest, AClipTakenAgainStartsFreshButKeepsItsRate) {
  auto clip = pools.getNextObjectFromPoolAs<PoolableClip>(ObjectPoolID::ANIMATION_THUNDER);
  clip->setFps(24);
  // At 24 frames per second, 0.2 s is 4.8 frames, so the clip has left frame 0 by the time it is
  // freed.
  clip->advanceTime(0.2);
  clip->setAlpha(0.3f);
  clip->setRotation(1);
  clip->setPosition(40, 50);
  clip->setVisible(false);
  pools.freeObjectFromPool(clip.get());
  auto again = pools.getNextObjectFromPoolAs<PoolableClip>(ObjectPoolID::ANIMATION_THUNDER);
  // The very same object comes back, so anything not reset would leak from one user to the next.
  EXPECT_EQ(again, clip);
  EXPECT_EQ(again->currentFrame(), 0);
  EXPECT_TRUE(again->visible());
  EXPECT_FLOAT_EQ(again->alpha(), 1);
  EXPECT_FLOAT_EQ(again->rotation(), 0);
  EXPECT_FLOAT_EQ(again->x(), 0);
  // The rate is the exception to the reset: whoever changes it changes it for later users too, and
  // must set it again if it matters.
  EXPECT_FLOAT_EQ(again->fps(), 24);
  // A pooled clip refuses disposal; freeing it is the way to let go of it.
  EXPECT_THROW(again->dispose(), std::exception);
}

TEST_F(ClipPoolTest, DebrisCannotBeHiddenAndTheLaserComesBackUpright) {
  auto debris = pools.getNextObjectFromPoolAs<PoolableClip>(ObjectPoolID::ANIMATION_DEBRIS);
  // The debris clip ignores the request, so callers cannot use visibility to hide it.
  debris->setVisible(false);
  EXPECT_TRUE(debris->visible());
  auto laser = pools.getNextObjectFromPoolAs<LaserAni>(ObjectPoolID::ANIMATION_LASER);
  laser->setRotation(2);
  laser->setAlpha(0.2f);
  laser->setPosition(10, 10);
  laser->setPivotX(5);
  pools.freeObjectFromPool(laser.get());
  // Read from the freed object itself, before anyone takes it again: the laser is reset on its way
  // back into the pool.
  EXPECT_FLOAT_EQ(laser->rotation(), 0);
  EXPECT_FLOAT_EQ(laser->alpha(), 1);
  EXPECT_FLOAT_EQ(laser->x(), 0);
  EXPECT_FLOAT_EQ(laser->pivotX(), 0);
}

TEST_F(ClipPoolTest, TwoLevelUpClipsAreTwoObjects) {
  // Neither clip is freed in between, so the pool has to supply a second object instead of sharing
  // the first.
  auto a = pools.getNextObjectFromPool(ObjectPoolID::ANIMATION_LEVELUP);
  auto b = pools.getNextObjectFromPool(ObjectPoolID::ANIMATION_LEVELUP);
  EXPECT_NE(a, b);
}

TEST_F(ClipPoolTest, AnEmitterOfPooledClipsGivesThemBack) {
  auto stage = std::make_shared<platform::Sprite>();
  std::vector<platform::DisplayObjectPtr> clips;
  for (int i = 0; i < 3; ++i)
    clips.push_back(pools.getNextObjectFromPoolAs<PoolableClip>(ObjectPoolID::ANIMATION_THUNDER));
  Emitter e(clips, stage.get(), platform::BlendMode::Normal);
  // Two of the three clips reach the stage; the third stays idle in the emitter. Disposal must
  // return the idle one too, hence the free count of 3 below.
  e.addParticles(2);
  EXPECT_EQ(stage->numChildren(), 2);
  e.dispose();  // a disposal would throw: the clips go back instead
  EXPECT_EQ(stage->numChildren(), 0);
  EXPECT_EQ(pools.getPool(ObjectPoolID::ANIMATION_THUNDER)->freeCount(), 3);
}
