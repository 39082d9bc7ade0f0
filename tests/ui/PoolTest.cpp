/*
 * Checks the life of pooled objects: creation, taking, growth, return, refusal and removal.
 * ObjectPoolProvider throws on a duplicate pool name, whereas MeshPoolProvider and TrackMeshPools,
 * which share one registry, log it and return false. Thing counts the calls a pool makes on it,
 * Spark is a real clip whose state can be dirtied and checked after reuse, and errorOf turns
 * exceptions into comparable text. The registries are shared between tests, so the fixture empties
 * them after each one. The last test covers what stands in when a named clip pool does not exist.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/logging/Logger.h"
#include "core/pool/MeshPoolProvider.h"
#include "core/pool/ObjectPoolProvider.h"
#include "core/pool/PoolableClip.h"
#include "core/utils/InventoryItemHelper.h"
#include "displayextension/TrackMeshPools.h"
#include "model/InventoryItem.h"
#include "model/physics/gadgets/GadgetAnimation.h"
#include "platform/display/AnimationClock.h"
#include "support/UiFixture.h"

namespace {
// Its dispose() only counts, so a test holding a shared_ptr can still read the counters after the
// pool has disposed the object.
struct Thing : IPoolable {
  static inline std::string id = "things";
  int active = 0, returned = 0, disposed = 0;
  void onGotActive() override { ++active; }
  void onReturnedToPool() override { ++returned; }
  void dispose() override { ++disposed; }
  std::string poolId() const override { return id; }
};

// Two frames are needed so that the reset test can move the clip off frame 0.
struct Spark : PoolableClip {
  Spark()
      : PoolableClip({TextureProvider::Instance()->getTexture("ingame", "coin_soft"),
                      TextureProvider::Instance()->getTexture("ingame", "currencyB")}) {}
  std::string poolId() const override { return "sparks"; }
};

// Returns the text of the exception fn throws, or an empty string if it throws nothing. Exceptions
// not derived from std::exception pass through to the test.
std::string errorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}
}  // namespace

class PoolTest : public ::testing::Test {
 protected:
  // Spark's constructor asks TextureProvider for its textures, so they have to be there before a
  // clip pool makes its first object.
  void SetUp() override { uitest::ensureTextures(); }
  // Several tests create a pool named "things"; one left over would make the next creation fail as
  // a duplicate. The crash reporter is reset as well, because a test may install one that refers
  // to its local variables.
  void TearDown() override {
    ObjectPoolProvider::Instance().dispose();
    MeshPoolProvider::Instance().dispose();
    Logger::setCrashReporter({});
  }
  ObjectPoolProvider& pools = ObjectPoolProvider::Instance();
};

TEST_F(PoolTest, OldestFreeFirstAndGrowthOnDemand) {
  pools.createNewPool<Thing>("things", true);
  // Nothing is free at either call, so each makes a new object and the instance count reaches 2.
  auto a = pools.getNextObjectFromPool("things");
  auto b = pools.getNextObjectFromPool("things");
  EXPECT_NE(a, b);
  EXPECT_EQ(pools.getPool("things")->instanceCount(), 2);
  pools.freeObjectFromPool(a.get());
  pools.freeObjectFromPool(b.get());
  // A second return must not queue the object twice, or two later callers could be given the same
  // one. The returned counter staying at 1 shows that the call had no effect.
  pools.freeObjectFromPool(a.get());  // already free: ignored
  EXPECT_EQ(static_cast<Thing*>(a.get())->returned, 1);
  // Objects come back in the order they were freed, a before b, and the pool does not grow while
  // any are free.
  EXPECT_EQ(pools.getNextObjectFromPool("things"), a);
  EXPECT_EQ(pools.getNextObjectFromPool("things"), b);
  EXPECT_EQ(static_cast<Thing*>(a.get())->active, 2);
  EXPECT_EQ(pools.getPool("things")->instanceCount(), 2);
}

TEST_F(PoolTest, RefusalsCarryTheirTexts) {
  pools.createNewPool<Thing>("things", false);
  EXPECT_EQ(errorOf([&] { pools.createNewPool<Thing>("things", false); }), "pool things already exists");
  EXPECT_EQ(errorOf([&] { pools.getNextObjectFromPool("nope"); }), "getNextObjectFromPool: pool nope does not exist");
  Thing stranger;
  // The stranger's poolId names an existing pool, so the refusal is about the object itself and
  // not about an unknown id.
  EXPECT_EQ(errorOf([&] { pools.freeObjectFromPool(&stranger); }), "Object does not belong to this cachepool.");
}

TEST_F(PoolTest, FlushRemovesOnlyFlushablePools) {
  pools.createNewPool<Thing>("atf", true);
  pools.createNewPool<Thing>("keep", false);
  // Deliberately kept out of the pool during flush(), to show that objects still in use are
  // disposed together with their pool.
  auto t = pools.getNextObjectFromPool("atf");
  pools.flush();
  EXPECT_FALSE(pools.hasPool("atf"));
  EXPECT_TRUE(pools.hasPool("keep"));
  EXPECT_EQ(static_cast<Thing*>(t.get())->disposed, 1);  // in use or not
}

TEST_F(PoolTest, ClipIsResetWhenTakenAndRefusesDisposal) {
  pools.createNewPool<Spark>("sparks", false);
  auto clip = pools.getNextObjectFromPoolAs<Spark>("sparks");
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(platform::AnimationClock::shared().contains(clip.get()));
  // Position, alpha, rotation, frame and play state are all changed, so that each check after the
  // second taking proves a reset.
  clip->setPosition(40, 50);
  clip->setAlpha(0.2f);
  clip->setRotation(1);
  clip->setCurrentFrame(1);
  clip->pause();
  pools.freeObjectFromPool(clip.get());
  // A returned clip leaves the animation clock, so it does not keep advancing while it waits in
  // the pool.
  EXPECT_FALSE(platform::AnimationClock::shared().contains(clip.get()));
  auto again = pools.getNextObjectFromPoolAs<Spark>("sparks");
  EXPECT_EQ(again, clip);
  EXPECT_EQ(clip->currentFrame(), 0);
  EXPECT_TRUE(clip->isPlaying());
  EXPECT_FLOAT_EQ(clip->x(), 0);
  EXPECT_FLOAT_EQ(clip->alpha(), 1);
  EXPECT_FLOAT_EQ(clip->rotation(), 0);
  // Disposing a pooled clip directly throws; the way to let go of one is to return it to its pool.
  EXPECT_EQ(errorOf([&] { clip->dispose(); }), "Pool Objects are not allowed to be disposed!");
}

TEST_F(PoolTest, ExhaustedMeshPoolLogsAndMakesAnotherMesh) {
  std::vector<std::shared_ptr<IPoolable>> meshes;
  for (int i = 0; i < 200; ++i) meshes.push_back(std::make_shared<Thing>());
  auto& mp = MeshPoolProvider::Instance();
  // The 200 meshes are handed over ready made, and the function passed along is what supplies
  // another once they run out.
  ASSERT_TRUE(mp.createNewPool("things", meshes, [] { return std::make_shared<Thing>(); }));
  uitest::LogCapture log;
  EXPECT_FALSE(mp.createNewPool("things", {}));  // a duplicate surface type is skipped
  EXPECT_EQ(log.count("pool things already exists"), 1);
  std::vector<std::shared_ptr<IPoolable>> taken;
  for (int i = 0; i < 200; ++i) taken.push_back(mp.getNextObjectFromPool("things"));
  EXPECT_EQ(log.count("cache has not enough objects."), 0);
  // The 201st request finds nothing free, logs the shortage once and still returns a mesh. That
  // mesh joins the pool for good, so returning everything leaves 201 free.
  auto extra = mp.getNextObjectFromPool("things");
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(log.count("things cache has not enough objects."), 1);
  taken.push_back(extra);
  for (auto& t : taken) mp.freeObjectFromPool(t.get());
  EXPECT_EQ(mp.getPool("things")->freeCount(), 201);
  Thing stranger;
  EXPECT_EQ(errorOf([&] { mp.freeObjectFromPool(&stranger); }), "Object does not belong to this cachepool.");
}

// The track meshes' pools live in the one mesh-pool registry: made in
// advance, a second pool under the same id refused without touching the
// first, a shortage reported through the crash reporter and met with one
// more mesh of the pool.
TEST_F(PoolTest, TrackMeshPoolsAreTheMeshPoolRegistrysPools) {
  auto& meshes = TrackMeshPools::Instance();
  auto& registry = MeshPoolProvider::Instance();
  int made = 0;
  // Counts the meshes built, which shows that all three are made when the pool is created and none
  // for the refused duplicate.
  auto maker = [&made](const std::string& id) {
    ++made;
    return std::make_shared<TrackMesh>(id, nullptr);
  };
  ASSERT_TRUE(meshes.createNewPool("grass", 3, maker));
  EXPECT_EQ(made, 3);
  ASSERT_TRUE(registry.hasPool("grass"));
  EXPECT_EQ(registry.getPool("grass")->size(), 3);
  TrackMeshPtr first = meshes.getNextObjectFromPool("grass");

  std::vector<std::string> reported;
  Logger::setCrashReporter([&](const std::string& text) { reported.push_back(text); });
  uitest::LogCapture log;
  EXPECT_FALSE(meshes.createNewPool("grass", 5, maker));  // the first pool and its meshes stay
  EXPECT_EQ(log.count("pool grass already exists"), 1);
  EXPECT_EQ(made, 3);
  EXPECT_EQ(meshes.size("grass"), 3);
  // One of the three is still out as first; the refused call for 5 changed neither the size nor
  // the free count.
  EXPECT_EQ(meshes.freeCount("grass"), 2);

  // Together with first this takes all three meshes, so no shortage has been reported yet and the
  // next request is the first to find the pool empty.
  std::vector<TrackMeshPtr> taken{first, meshes.getNextObjectFromPool("grass"), meshes.getNextObjectFromPool("grass")};
  EXPECT_TRUE(reported.empty());
  TrackMeshPtr extra = meshes.getNextObjectFromPool("grass");
  // Removed before the ASSERT below, which can leave the test early while the reporter still
  // refers to the local vector.
  Logger::setCrashReporter({});
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->poolId(), "grass");
  EXPECT_EQ(reported, std::vector<std::string>{"grass cache has not enough objects."});
  EXPECT_EQ(meshes.size("grass"), 4);
  taken.push_back(extra);
  for (auto& m : taken) meshes.freeObjectFromPool(m);
  meshes.freeObjectFromPool(first);  // already free: ignored
  EXPECT_EQ(meshes.freeCount("grass"), 4);
  // It carries the right pool id but was not made by the pool, and that alone gets it refused.
  TrackMeshPtr stranger = std::make_shared<TrackMesh>("grass", nullptr);
  EXPECT_EQ(errorOf([&] { meshes.freeObjectFromPool(stranger); }), "Object does not belong to this cachepool.");
  EXPECT_EQ(errorOf([&] { meshes.getNextObjectFromPool("snow"); }), "getNextObjectFromPool: pool snow does not exist");
  // Clearing removes the pool from the shared registry and disposes its meshes; first stays
  // readable because the test still holds it.
  meshes.clear();
  EXPECT_FALSE(registry.hasPool("grass"));
  EXPECT_TRUE(first->isDisposed());
}

// An item from the server naming a clip pool the game lacks shows its
// picture instead, with a log line; one naming a pool that exists takes the
// pool's clip.
TEST_F(PoolTest, ItemViewOfAMissingClipPoolFallsBackToAPicture) {
  pools.createNewPool<Spark>("sparks", false);
  const InventoryItem pooled(nlohmann::json{{"tid", "a"}, {"image", "sparks"}, {"ispoolani", true}});
  const InventoryItem missing(nlohmann::json{{"tid", "b"}, {"image", "nosuchclips"}, {"ispoolani", true}});
  uitest::LogCapture log;
  auto clip = InventoryItemHelper::getItemView(pooled);
  // The cast to Spark shows that the item got the pool's own clip and not a picture.
  EXPECT_NE(std::dynamic_pointer_cast<Spark>(clip), nullptr);
  auto view = InventoryItemHelper::getItemView(missing);
  ASSERT_NE(view, nullptr);
  // The substitute is not an IPoolable, so code that returns pooled views to their pool will not
  // mistake it for one.
  EXPECT_EQ(dynamic_cast<IPoolable*>(view.get()), nullptr);
  EXPECT_EQ(log.count("item b names no clip pool (nosuchclips), its picture stands in"), 1);
  // The clip stand-in of a track item shows the fallback picture and belongs to no pool.
  auto still = GadgetAnimation::takeItemClip("nosuchclips");
  ASSERT_NE(still, nullptr);
  EXPECT_EQ(dynamic_cast<IPoolable*>(still.get()), nullptr);
  EXPECT_EQ(still->numFrames(), 1);
  EXPECT_EQ(log.count("no clip pool nosuchclips, the fallback picture stands in"), 1);
  // The one-frame substitute has to accept the same playback calls as a pooled clip, so callers
  // need no special case.
  still->stop();
  still->advanceTime(1);
}
