#include "GadgetFixture.h"
#include "model/CreatedTrackSegment.h"
#include "model/physics/gadgets/CollectableGadget.h"
#include "model/physics/gadgets/GravityGadget.h"

// Items from the server name the clip pool of their animation. An item naming
// a pool the game does not have must not stop the track half built: the
// lookup logs, a stand-in takes the clip's place, and the track is whole and
// is torn down as any other.
TEST_F(GadgetFixture, ItemsNamingAMissingClipPoolStillBuildTheTrack) {
  nlohmann::json items = nlohmann::json::array();
  for (auto [id, subtype, pool] : {std::tuple{"gadgetcoinssmall", "coin", "nosuchcoins"},
                                   std::tuple{"gadgetaccellerationsmall", "accelleration", "boostani_"},
                                   std::tuple{"gravitymodifier", "gravity", "nosuchgravity"}}) {
    items.push_back({{"tid", id}, {"itype", "gadget"}, {"subtype", subtype}, {"value", 1}, {"animationimage", pool}});
  }
  TrackBuildEnvironment::availableItems = std::make_shared<ItemCollection>(items);

  const auto& segments = build({"part1", "part2", "part7"});
  ASSERT_FALSE(construction->hasFailed());
  EXPECT_TRUE(logged("GadgetAnimation: no clip pool nosuchcoins, the fallback picture stands in"));
  EXPECT_TRUE(logged("GadgetAnimation: no clip pool nosuchgravity, the fallback picture stands in"));
  int coins = 0, gravities = 0, standIns = 0;
  for (const auto& s : segments) {
    for (const auto& g : s->gadgets()) {
      coins += dynamic_cast<CollectableGadget*>(g.get()) != nullptr;
      gravities += dynamic_cast<GravityGadget*>(g.get()) != nullptr;
    }
    // The stand-ins belong to no pool: they go with the segment's own views.
    for (const auto& v : s->visuals()) standIns += std::dynamic_pointer_cast<platform::MovieClip>(v) != nullptr;
    for (const auto& v : s->pooledVisuals()) EXPECT_NE(dynamic_cast<IPoolable*>(v.get()), nullptr);
  }
  EXPECT_GT(coins, 6);
  EXPECT_EQ(gravities, 4);
  EXPECT_GE(standIns, 4);
  // Boosters name a pool that exists and still take their clip from it.
  EXPECT_GT(ObjectPoolProvider::Instance().getPool("boostani_")->instanceCount(), 0);

  construction->dispose();
  construction.reset();
  ctx()->updateOnce();
  EXPECT_EQ(ctx()->bodyCount(), 0u);
  EXPECT_EQ(ObjectPoolProvider::Instance().getPool("boostani_")->freeCount(),
            ObjectPoolProvider::Instance().getPool("boostani_")->instanceCount());
}
