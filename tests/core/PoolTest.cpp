/*
 * Exercises the pools that lend out reusable objects: growth on demand, order of reuse, refused
 * returns, flushing, a pool filled up front, and the state in which a clip comes back. Counted
 * tallies the callbacks it receives, so a test reads from the object itself what a pool did with
 * it. The providers are singletons that outlive a test, so each test empties the provider it uses
 * before it starts and again at the end.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/pool/MeshPoolProvider.h"
#include "core/pool/ObjectPoolProvider.h"
#include "core/pool/PoolableClip.h"
#include "platform/display/AnimationClock.h"

namespace {

// made counts constructions across all instances, the other counters belong to one object. pool is
// plain data, so a test can make an object claim any pool id.
struct Counted : IPoolable {
  static inline int made = 0;
  int active = 0, returned = 0, disposed = 0;
  std::string pool = "test";
  Counted() { ++made; }
  void onGotActive() override { ++active; }
  void onReturnedToPool() override { ++returned; }
  void dispose() override { ++disposed; }
  std::string poolId() const override { return pool; }
};

struct PoolTest : ::testing::Test {
  ObjectPoolProvider& pools = ObjectPoolProvider::Instance();
  PoolTest() {
    pools.dispose();
    Counted::made = 0;
    pools.createNewPool<Counted>("test", false);
  }
  ~PoolTest() override { pools.dispose(); }
  std::shared_ptr<Counted> take() { return pools.getNext<Counted>("test"); }
};

TEST_F(PoolTest, GrowsOnDemandAndHandsOutTheLongestFreeFirst) {
  auto a = take();
  EXPECT_EQ(Counted::made, 1);
  pools.freeObjectFromPool(a);
  EXPECT_EQ(take(), a);
  // One object handed out twice: onGotActive ran two times although made stayed at 1.
  EXPECT_EQ(a->active, 2);
  auto b = take();
  EXPECT_EQ(Counted::made, 2);
  // a goes back before b, so a must come out first; a last-in, first-out pool would hand out b
  // here.
  pools.freeObjectFromPool(a);
  pools.freeObjectFromPool(b);
  EXPECT_EQ(take(), a);
  EXPECT_EQ(take(), b);
  // Both objects are lent out again, so this count covers lent objects and not just free ones.
  EXPECT_EQ(pools.pool("test")->instanceCount(), 2);
}

TEST_F(PoolTest, GivingBackTwiceCountsOnceAndStrangersAreRefused) {
  auto a = take();
  pools.freeObjectFromPool(a);
  // The second return must change nothing: a double entry in the free list would let two callers
  // hold the same object.
  pools.freeObjectFromPool(a);
  EXPECT_EQ(a->returned, 1);
  EXPECT_EQ(pools.pool("test")->freeCount(), 1u);
  // The stranger names an existing pool that never made it, so a matching id is not enough; with
  // "nopool" there is no such pool at all.
  auto stranger = std::make_shared<Counted>();
  EXPECT_THROW(pools.freeObjectFromPool(stranger), std::logic_error);
  stranger->pool = "nopool";
  EXPECT_THROW(pools.freeObjectFromPool(stranger), std::logic_error);
  EXPECT_THROW(pools.createNewPool<Counted>("test", true), std::logic_error);
  EXPECT_THROW(pools.getNextObjectFromPool("nopool"), std::logic_error);
  LogCapture log;
  EXPECT_EQ(pools.tryGetNextObjectFromPool("from_server"), nullptr);
  EXPECT_TRUE(log.contains("getNextObjectFromPool: pool from_server does not exist"));
}

TEST_F(PoolTest, FlushRemovesOnlyFlushablePools) {
  pools.createNewPool<Counted>("atf", true);
  // Both objects are still lent out when flush runs; the one from the flushable pool is disposed
  // all the same.
  auto kept = take();
  auto flushed = pools.getNext<Counted>("atf");
  pools.flush();
  EXPECT_FALSE(pools.hasPool("atf"));
  EXPECT_TRUE(pools.hasPool("test"));
  EXPECT_EQ(flushed->disposed, 1);
  EXPECT_EQ(kept->disposed, 0);
}

TEST(MeshPoolTest, ExhaustedPoolReportsAndMakesOneMoreAndDuplicatesAreSkipped) {
  LogCapture log;
  MeshPoolProvider& meshes = MeshPoolProvider::Instance();
  meshes.dispose();
  std::vector<std::shared_ptr<IPoolable>> set;
  for (int i = 0; i < 200; ++i) {
    auto c = std::make_shared<Counted>();
    c->pool = "grass";
    set.push_back(c);
  }
  auto extra = [] {
    auto c = std::make_shared<Counted>();
    c->pool = "grass";
    return std::static_pointer_cast<IPoolable>(c);
  };
  ASSERT_TRUE(meshes.createNewPool("grass", set, extra));
  EXPECT_FALSE(meshes.createNewPool("grass", {}));  // duplicate segment type: logged, skipped
  EXPECT_TRUE(log.contains("pool grass already exists"));
  std::vector<std::shared_ptr<IPoolable>> taken;
  for (int i = 0; i < 200; ++i) taken.push_back(meshes.getNextObjectFromPool("grass"));
  // The 200th take empties the pool without a report; the 201st logs and calls extra.
  EXPECT_FALSE(log.contains("cache has not enough objects."));
  auto more = meshes.getNextObjectFromPool("grass");
  ASSERT_NE(more, nullptr);  // the track still draws
  EXPECT_TRUE(log.contains("grass cache has not enough objects."));
  for (auto& t : taken) meshes.freeObjectFromPool(t);
  meshes.freeObjectFromPool(more);
  // 200 supplied objects plus the one made by extra, which has joined the pool for good.
  EXPECT_EQ(meshes.pool("grass")->freeCount(), 201u);
  // This object carries the default id "test", and only "grass" was created here since the
  // dispose.
  EXPECT_THROW(meshes.freeObjectFromPool(std::make_shared<Counted>()), std::logic_error);
  meshes.dispose();
}

struct TestClip : PoolableClip {
  TestClip() : PoolableClip({nullptr, nullptr, nullptr}) {}
  std::string poolId() const override { return "clips"; }
};

TEST(PoolableClipTest, StartsOverWhenTakenAndRefusesDisposal) {
  LogCapture log;
  ObjectPoolProvider& pools = ObjectPoolProvider::Instance();
  pools.dispose();
  pools.createNewPool<TestClip>("clips", false);
  auto clip = pools.getNext<TestClip>("clips");
  EXPECT_TRUE(platform::AnimationClock::shared().contains(clip.get()));
  clip->setPosition(40, 50);
  clip->setRotation(1);
  clip->setAlpha(0.2f);
  clip->setCurrentFrame(2);
  clip->pause();
  pools.freeObjectFromPool(clip);
  EXPECT_FALSE(platform::AnimationClock::shared().contains(clip.get()));
  // The same instance comes back, so the default values below come from a reset and not from a
  // newly built clip.
  EXPECT_EQ(pools.getNext<TestClip>("clips"), clip);
  EXPECT_EQ(clip->x(), 0);
  EXPECT_EQ(clip->rotation(), 0);
  EXPECT_EQ(clip->alpha(), 1);
  EXPECT_EQ(clip->currentFrame(), 0);
  EXPECT_TRUE(clip->isPlaying());
  clip->dispose();
  EXPECT_TRUE(log.contains("Pool Objects are not allowed to be disposed!"));
  EXPECT_FALSE(clip->isDisposed());
  pools.freeObjectFromPool(clip);
  pools.dispose();
}

}  // namespace
