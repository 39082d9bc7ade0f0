#include <box2d/box2d.h>

#include "GadgetCatalogue.h"
#include "core/GlobalEventDispatcher.h"
#include "displayextension/TrackMeshPools.h"
#include "factory/GadgetFactory.h"
#include "model/TrackSegmentDefinition.h"
#include "race/support/HeadlessRace.h"
#include "track/TrackFixture.h"
#include "trackprocessor/TrackConstruction.h"

// The fixture car on "part17", sent at speed into its looping with the gas
// held: it goes round and comes out on the far side, the loop raising its
// enter before its exit.
TEST_F(HeadlessRace, ACarDrivenThroughTheLoopingOfPart17ComesOutTheOtherSide) {
  GadgetFactory::clearMakers();
  TrackBuildEnvironment::trackTypes.clear();
  for (const auto& t : surfaceTypes()) {
    TrackBuildEnvironment::trackTypes.push_back(
        std::make_shared<TrackSegmentDefinition>(nlohmann::json{{"type", t}, {"friction", 2}}));
    TrackMeshPools::Instance().createNewPool(
        t, 50, [](const std::string& id) { return std::make_shared<TrackMesh>(id, nullptr); });
  }
  installGadgetCatalogue();
  std::vector<std::string> loopEvents;
  for (const char* name : {"ks_loopenter", "ks_loopexit"})
    GlobalEventDispatcher::Instance().addEventListener(
        name, &loopEvents, [&loopEvents, name](platform::Event&) { loopEvents.push_back(name); });

  TrackData track(6, {"part17"}, generatedCatalogue());
  TrackConstruction build(track, false, true);
  bool done = false;
  build.start([&](const auto&) { done = true; });
  for (int i = 0; i < 200 && !done; ++i) cycle.runFrame();
  ASSERT_TRUE(done);
  ctx()->destroyBody(ground);  // the flat test ground gives way to the track

  // Put the car at the start of the track, a little above it.
  const Vec2 start = track.getCarStartPosition();
  const b2Vec2 offset(static_cast<float>(start.x - 3), static_cast<float>(start.y - 0.5 + 3));
  for (b2Body* b = ctx()->world()->GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody) b->SetTransform(b->GetPosition() + offset, b->GetAngle());
  settle();

  double loopStartX = 1e9, loopEndX = -1e9, groundY = 0;
  for (int i = 11; i <= 16; ++i)
    for (const Vec2* v : track.getDetailVertsForIndex(i)) {
      loopStartX = std::min(loopStartX, v->x);
      loopEndX = std::max(loopEndX, v->x);
      groundY = v->y;
    }
  for (b2Body* b = ctx()->world()->GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody) b->SetLinearVelocity(b2Vec2(32, 0));
  input.accelerating = true;
  double topY = 1e9;
  int frames = 0;
  for (; frames < 1200 && car->carBody()->GetPosition().x < loopEndX + 15; ++frames) {
    raceFrame();
    const b2Vec2 p = car->carBody()->GetPosition();
    if (p.x > loopStartX - 5 && p.x < loopEndX + 5) topY = std::min(topY, static_cast<double>(p.y));
  }
  for (const char* name : {"ks_loopenter", "ks_loopexit"})
    GlobalEventDispatcher::Instance().removeEventListener(name, &loopEvents);
  const b2Vec2 end = car->carBody()->GetPosition();
  EXPECT_GT(end.x, loopEndX + 15) << "after " << frames << " frames";
  EXPECT_NEAR(end.y, groundY, 5.0);  // back on the ground beyond the loop
  EXPECT_LT(topY, groundY - 20);     // it did go over the top
  ASSERT_FALSE(loopEvents.empty());
  EXPECT_EQ(loopEvents.front(), "ks_loopenter");
  EXPECT_NE(std::find(loopEvents.begin(), loopEvents.end(), "ks_loopexit"), loopEvents.end());
  build.dispose();
  TrackMeshPools::Instance().clear();
  TrackBuildEnvironment::availableItems.reset();
  TrackBuildEnvironment::trackTypes.clear();
  GadgetFactory::clearMakers();
}
