#include <cmath>

#include "GadgetFixture.h"
#include "factory/ResourceBuildingFactory.h"
#include "model/physics/resource/ResourceTrackBuilding.h"
#include "view/racetrack/DestroyTrigger.h"

namespace {
// Frames of 1000/60 ms until a timer of `ms` is due: the first frame whose
// time reaches it, however the sum of the frames rounds.
int framesUntil(double ms) { return static_cast<int>(std::ceil(ms * 60 / 1000 - 1e-6)); }
// Updates of the fixed step until a count-down from `seconds` reaches 0.
int updatesUntil(double seconds) {
  int n = 0;
  do {
    seconds -= SimpleUpdateCycle::FRAME_STEP;
    ++n;
  } while (seconds > 0);
  return n;
}
}  // namespace

// A wheel touching the orb of "part1" destroys its building: the events at
// the touch, the burst 200 ms later, then the pieces one by one at the
// frames the debris timing gives.
TEST_F(GadgetFixture, TriggerOrbDestroysItsBuildingWithEventsAtTheirFrames) {
  struct Case {
    const char* name;
    double delay, next;
  };
  for (const Case& c : {Case{"no drone", 0.9, 0.3}, Case{"drone won", 0.3, 0.1}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    ResourceTrackBuilding::setDebrisTiming(c.next < 0.3, std::nullopt);
    EXPECT_DOUBLE_EQ(ResourceTrackBuilding::REMOVE_DEBRIS_DELAY, c.delay);
    EXPECT_DOUBLE_EQ(ResourceTrackBuilding::REMOVE_NEXT_DEBRIS, c.next);
    const auto& segments = build({"part1"});
    auto* orb = dynamic_cast<DestroyTrigger*>(segments[20]->destroyTrigger().get());
    auto* building = dynamic_cast<ResourceTrackBuilding*>(segments[22]->resourceBuilding().get());
    ASSERT_NE(orb, nullptr);
    ASSERT_EQ(orb->building(), building);
    ASSERT_EQ(building->debrisBodys().size(), 8u);
    for (const BodyHandle& d : building->debrisBodys()) EXPECT_FALSE(d.body->IsEnabled());
    const BodyHandle buildingBody = ctx()->handleOf(building->buildingBody());

    b2Body* front = makeWheel({0, -1});
    b2Body* rear = makeWheel({0, -1});
    const auto path = pathAboveTrack(1.0, 0.25);
    size_t stopAt = 0;
    driveWheels(path, {front, rear}, 8, [&](size_t i) {
      if (!stopAt && count("resbuild_dest")) stopAt = i;
    });
    // Wheels gone, the rest of the show runs on timers and the update cycle.
    ctx()->destroyBody(front);
    ctx()->destroyBody(rear);
    for (int i = 0; i < 400; ++i) runFrame();

    std::vector<Raised> orbEvents;
    for (const auto& e : events)
      if (e.name != "gadgetcollected" && e.name != "sagcoll") orbEvents.push_back(e);
    ASSERT_GE(orbEvents.size(), 3u + 2u + 16u);
    const int touch = orbEvents[0].frame;
    EXPECT_EQ(orbEvents[0].name, "tutorial.orbvisible");
    EXPECT_EQ(orbEvents[1].name, "resbuild_dest");
    EXPECT_EQ(orbEvents[2].name, "ks_camshake");
    EXPECT_EQ(std::any_cast<double>(orbEvents[2].data), 48.0);
    EXPECT_EQ(orbEvents[1].frame, touch);
    EXPECT_EQ(count("resbuild_dest"), 1);  // both wheels went through it
    EXPECT_EQ(count("ks_camshake"), 1);

    // The burst: thunder of 15 at the building, then its coloured burst.
    const int burst = touch + framesUntil(DestroyTrigger::DESTROY_DELAY);
    EXPECT_EQ(orbEvents[3].name, "tpthunder");
    EXPECT_EQ(orbEvents[3].thunderCount, 15);
    EXPECT_EQ(orbEvents[4].name, "partcol");
    EXPECT_EQ(orbEvents[3].frame, burst);
    EXPECT_FALSE(ctx()->isLive(buildingBody));

    // The pieces: the first after the delay, then one per interval, each
    // "ks_debris_dest" before its small thunder.
    int expected = burst + updatesUntil(c.delay) - 1;
    const int every = updatesUntil(c.next);
    for (int k = 0; k < 8; ++k) {
      const Raised& dest = orbEvents[5 + 2 * static_cast<size_t>(k)];
      const Raised& thunder = orbEvents[6 + 2 * static_cast<size_t>(k)];
      EXPECT_EQ(dest.name, "ks_debris_dest") << k;
      EXPECT_EQ(thunder.name, "tpthunder") << k;
      EXPECT_EQ(thunder.thunderCount, 3);
      EXPECT_EQ(dest.frame, expected) << k;
      expected += every;
    }
    EXPECT_EQ(orbEvents.size(), 21u);
    EXPECT_FALSE(cycle.contains(building));
    for (b2Body* b = ctx()->world()->GetBodyList(); b; b = b->GetNext())
      EXPECT_NE(b->GetType() == b2_dynamicBody &&
                    ctx()->firstFixture(b)->GetFilterData().categoryBits == PhysicsContext::DEBRIS_CATEGORY_BIT,
                true);
    TearDown();
  }
}

TEST_F(GadgetFixture, AnOwnedDroneSetsTheDebrisTimingFromItsValue) {
  ResourceTrackBuilding::setDebrisTiming(true, 0.2);
  EXPECT_DOUBLE_EQ(ResourceTrackBuilding::REMOVE_NEXT_DEBRIS, 0.2);
  EXPECT_NEAR(ResourceTrackBuilding::REMOVE_DEBRIS_DELAY, 0.6, 1e-12);
  ResourceTrackBuilding::setDebrisTiming(false, std::nullopt);
}

TEST_F(GadgetFixture, DebrisRingStartsBelowTheCentre) {
  const auto ring = ResourceBuildingFactory::getOrbPositions({10, -17}, 8, 2);
  ASSERT_EQ(ring.size(), 8u);
  EXPECT_NEAR(ring[0].position.x, 10, 1e-9);
  EXPECT_NEAR(ring[0].position.y, -15, 1e-9);
  EXPECT_NEAR(ring[2].position.x, 12, 1e-9);   // a quarter round: to the right
  EXPECT_NEAR(ring[4].position.y, -19, 1e-9);  // half round: on top
}

// Previews and torn-down tracks leave nothing in the world: orb sensors of
// a preview and debris pieces go with their track.
TEST_F(GadgetFixture, BuiltTracksLeaveNoBodiesBehindWhenDisposed) {
  for (bool showRoom : {true, false}) {
    SCOPED_TRACE(showRoom ? "preview" : "race");
    SetUp();
    const auto& segments = build({"part1", "part2"}, showRoom);
    auto* orb = dynamic_cast<DestroyTrigger*>(segments[20]->destroyTrigger().get());
    ASSERT_NE(orb, nullptr);
    EXPECT_EQ(orb->sensorBody()->IsEnabled(), !showRoom);
    construction->dispose();
    ctx()->toggleUpdating(true);
    runFrame();
    EXPECT_EQ(ctx()->bodyCount(), 0u);
    TearDown();
  }
}
