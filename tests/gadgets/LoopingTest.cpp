#include "GadgetFixture.h"
#include "model/CreatedTrackSegment.h"
#include "model/physics/gadgets/LoopingGadget.h"

namespace {
LoopingGadget* loopingOn(const TrackConstruction::Segments& segments) {
  for (const auto& s : segments)
    for (const auto& g : s->gadgets())
      if (auto* l = dynamic_cast<LoopingGadget*>(g.get())) return l;
  return nullptr;
}
std::vector<bool> enabledOf(PhysicsContext* ctx, const std::vector<BodyHandle>& bodies) {
  std::vector<bool> out;
  for (const BodyHandle& b : bodies) out.push_back(ctx->isLive(b) && b.body->IsEnabled());
  return out;
}
bool all(const std::vector<bool>& v, bool value) {
  return std::all_of(v.begin(), v.end(), [value](bool b) { return b == value; });
}
}  // namespace

TEST_F(GadgetFixture, LoopingOfPart17HasItsArcsAndStartsWithTheEntryHalfSolid) {
  const auto& segments = build({"part17"});
  LoopingGadget* loop = loopingOn(segments);
  ASSERT_NE(loop, nullptr);
  double minX = 1e9, maxX = -1e9;
  for (int i = 11; i <= 16; ++i)
    for (const Vec2& v : segments[static_cast<size_t>(i)]->preperationTrackSegment()->subVerts()) {
      minX = std::min(minX, v.x);
      maxX = std::max(maxX, v.x);
    }
  const double L = maxX - minX;
  auto chords = [](int count) { return static_cast<size_t>((count + 2) / 3); };
  EXPECT_EQ(loop->bodysRight().size(), chords(static_cast<int>(1.5 * L)) + chords(static_cast<int>(0.75 * L)));
  EXPECT_EQ(loop->bodysLeft().size(), chords(static_cast<int>(0.75 * L)) + chords(static_cast<int>(1.6 * L)));
  EXPECT_TRUE(all(enabledOf(ctx(), loop->bodysRight()), true));
  EXPECT_TRUE(all(enabledOf(ctx(), loop->bodysLeft()), false));
  EXPECT_TRUE(all(enabledOf(ctx(), loop->enterLoopingSensors()), true));
  EXPECT_EQ(loop->exitLoopingSensors().size(), 2u);
  EXPECT_TRUE(all(enabledOf(ctx(), loop->exitLoopingSensors()), false));
  // Neither half is the body grid's: they sit in the unhandled lists.
  for (const auto& s : segments)
    for (const BodyHandle& b : s->managedBodys())
      for (const BodyHandle& r : loop->bodysRight()) EXPECT_FALSE(b == r);
}

// A wheel taken round the inside of the loop: the top switches the exit
// half on, the way down the entry half off, each right after the step.
TEST_F(GadgetFixture, LoopingSwitchesItsHalvesAfterTheStepWhenAWheelGoesRound) {
  const auto& segments = build({"part17"});
  LoopingGadget* loop = loopingOn(segments);
  ASSERT_NE(loop, nullptr);
  std::vector<bool> leftOnInsideEnter;
  bool lockedInside = false;
  GlobalEventDispatcher::Instance().addEventListener("ks_loopenter", &leftOnInsideEnter, [&](platform::Event&) {
    leftOnInsideEnter.push_back(all(enabledOf(ctx(), loop->bodysLeft()), true));
    lockedInside = ctx()->isWorldLocked();
  });
  // The path: along each chord body's inner face, 1 m inside the band.
  std::vector<Vec2> path;
  auto along = [&](const std::vector<BodyHandle>& bodies) {
    for (const BodyHandle& b : bodies) {
      const b2PolygonShape* p = static_cast<const b2PolygonShape*>(ctx()->firstFixture(b.body)->GetShape());
      (void)p;
      const b2Vec2 a = b.body->GetPosition();
      path.push_back({a.x, a.y});
    }
  };
  along(loop->bodysRight());
  along(loop->bodysLeft());
  std::vector<Vec2> fine;
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    const Vec2 a = path[i], b = path[i + 1];
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    const Vec2 inward{dy / len, -dx / len};
    for (int s = 0; s < 8; ++s) fine.push_back({a.x + dx * s / 8 + inward.x, a.y + dy * s / 8 + inward.y});
  }
  b2Body* wheel = makeWheel(fine.front());
  int enteredAt = -1, exitedAt = -1;
  std::vector<bool> afterEnter, rightAfterExit;
  driveWheels(fine, {wheel}, 0, [&](size_t) {
    for (const auto& e : events) {
      if (e.name == "ks_loopenter" && enteredAt < 0) {
        enteredAt = e.frame;
        afterEnter = enabledOf(ctx(), loop->bodysLeft());
      }
      if (e.name == "ks_loopexit" && exitedAt < 0) {
        exitedAt = e.frame;
        rightAfterExit = enabledOf(ctx(), loop->bodysRight());
      }
    }
  });
  GlobalEventDispatcher::Instance().removeEventListener("ks_loopenter", &leftOnInsideEnter);
  ASSERT_GE(enteredAt, 0);
  ASSERT_GE(exitedAt, 0);
  EXPECT_LT(enteredAt, exitedAt);
  ASSERT_FALSE(leftOnInsideEnter.empty());
  EXPECT_FALSE(leftOnInsideEnter.front());  // still off inside the step: the switch waits for its end
  EXPECT_TRUE(lockedInside);
  EXPECT_TRUE(all(afterEnter, true));
  EXPECT_TRUE(all(rightAfterExit, false));
  // Each enter and exit is followed by the rotation reset.
  const auto n = names();
  for (size_t i = 0; i < n.size(); ++i)
    if (n[i] == "ks_loopenter" || n[i] == "ks_loopexit") {
      ASSERT_LT(i + 1, n.size());
      EXPECT_EQ(n[i + 1], "ks_reset_rot");
    }
  EXPECT_TRUE(all(enabledOf(ctx(), loop->exitLoopingSensors()), true));
  EXPECT_TRUE(all(enabledOf(ctx(), loop->bodysLeft()), true));
}

// A level looping of four segments (24 m): arcs of 36, 18, 18 and 38 steps.
TEST_F(GadgetFixture, LevelFourSegmentLoopingHasItsChordsAndSensorsWhereTheArcsPutThem) {
  ctx()->startPhysics(false);
  std::vector<std::unique_ptr<CreatedTrackSegment>> segs;
  std::vector<CreatedTrackSegment*> batch;
  for (int s = 0; s < 4; ++s) {
    std::vector<Vec2> v;
    for (int i = 0; i < 7; ++i) v.push_back({s * 6.0 + i, 0});
    segs.push_back(std::make_unique<CreatedTrackSegment>(
        std::make_shared<PreperationTrackSegment>(s, std::move(v), "street", nullptr)));
    batch.push_back(segs.back().get());
  }
  auto item =
      std::make_shared<InventoryItem>(nlohmann::json{{"tid", "l"}, {"itype", "gadget"}, {"subtype", "looping"}});
  LoopingGadget loop(item, 0, false);
  loop.modifyTrack(batch);
  EXPECT_EQ(loop.bodysRight().size(), 12u + 6u);
  EXPECT_EQ(loop.bodysLeft().size(), 6u + 13u);
  auto at = [](const BodyHandle& b) { return b.body->GetPosition(); };
  EXPECT_NEAR(at(loop.enterLoopingSensors()[0]).x, 13.42, 0.01);
  EXPECT_NEAR(at(loop.enterLoopingSensors()[0]).y, -26.86, 0.01);
  EXPECT_NEAR(at(loop.exitLoopingSensors()[0]).x, 1.55, 0.01);
  EXPECT_NEAR(at(loop.exitLoopingSensors()[0]).y, -17.40, 0.01);
  EXPECT_NEAR(at(loop.exitLoopingSensors()[1]).x, 11.28, 0.01);
  EXPECT_NEAR(at(loop.exitLoopingSensors()[1]).y, -3.31, 0.01);
  // The halves' bodies carry their segment's surface for the tires, the meshes go to first and last.
  EXPECT_EQ(segs.front()->pooledVisuals().size(), 1u);
  EXPECT_EQ(segs.back()->pooledVisuals().size(), 1u);
  loop.dispose();
  for (auto& s : segs) s->dispose();
}

// A looping placed on a steep stretch (a server's catalogue can do that): a
// run narrower than 4/3 m cannot hold the loop's arcs. The loop is not built,
// the stretch becomes plain track with a log line, and the race track is whole.
TEST_F(GadgetFixture, LoopingOnANarrowSteepStretchIsRefusedAndTheStretchIsPlainTrack) {
  // 24 m flat, a 12 m wall straight up (detail segment 4 lies on it), 24 m flat.
  nlohmann::json verts = nlohmann::json::array();
  for (int i = 0; i <= 24; ++i) verts.push_back({{"x", i}, {"y", 0}});
  for (int k = 1; k <= 12; ++k) verts.push_back({{"x", 24}, {"y", -k}});
  for (int k = 1; k <= 24; ++k) verts.push_back({{"x", 24 + k}, {"y", -12}});
  auto partWith = [&](const nlohmann::json& gadgets) {
    return nlohmann::json{{"id", "wall"},
                          {"verts", verts},
                          {"gadgets", gadgets},
                          {"triggerindex", 6},
                          {"orbindex", 7},
                          {"orboffset", {{"x", 0}, {"y", -8}}},
                          {"triggeroffset", {{"x", 0}, {"y", 0}}}};
  };
  // Builds the part and answers the number of bodies in the world.
  auto buildPart = [&](const nlohmann::json& part) -> size_t {
    if (construction) construction->dispose();
    construction.reset();
    ctx()->stopPhysics();
    ctx()->startPhysics(false);
    const auto catalogue = BuildableTrackPart::readCatalogue(nlohmann::json{{"partlist", {part}}});
    EXPECT_EQ(catalogue.size(), 1u);  // a steep stretch is a shape real parts have
    track = std::make_unique<TrackData>(6, std::vector<std::string>{"wall"}, catalogue);
    construction = std::make_unique<TrackConstruction>(*track, false, true);
    bool done = false;
    construction->start([&](const auto&) { done = true; });
    for (int i = 0; i < 400 && !done; ++i) cycle.runFrame();
    EXPECT_TRUE(done);
    return ctx()->bodyCount();
  };
  // The same stretch under a gadget that keeps the track's own ground: a run
  // of its own, so it is cut into bodies as the refused looping's run is.
  const size_t plainBodies = buildPart(partWith({{{"tid", "hidemodifier"}, {"indpos", 4}}}));
  const size_t bodies = buildPart(partWith({{{"tid", "loopingmodifier"}, {"indpos", 4}}}));
  const auto& segments = construction->createdTrackSegments();
  ASSERT_GT(segments.size(), 4u);
  EXPECT_EQ(loopingOn(segments), nullptr);
  EXPECT_TRUE(logged("loopingmodifier at segment 4 not built, the looping's stretch is 0.000000 m wide"));
  EXPECT_EQ(bodies, plainBodies);  // the stretch has its ground, as plain track

  // Asked directly, the gadget builds nothing on such a run and says why.
  std::vector<CreatedTrackSegment*> batch{segments[4].get()};
  auto item =
      std::make_shared<InventoryItem>(nlohmann::json{{"tid", "l"}, {"itype", "gadget"}, {"subtype", "looping"}});
  LoopingGadget loop(item, 4, false);
  const size_t visuals = segments[4]->pooledVisuals().size();
  loop.modifyTrack(batch);
  EXPECT_TRUE(loop.bodysRight().empty());
  EXPECT_TRUE(loop.enterLoopingSensors().empty());
  EXPECT_EQ(segments[4]->pooledVisuals().size(), visuals);
  EXPECT_EQ(ctx()->bodyCount(), bodies);
  EXPECT_TRUE(logged("LoopingGadget at segment 4 not built: the looping's stretch is 0.000000 m wide"));
  loop.dispose();
}

// The narrowest runs at the bound: 4/3 m holds a loop of one step per arc at
// least, just below it does not.
TEST_F(GadgetFixture, LoopingWidthBound) {
  auto runOf = [](double width) {
    std::vector<Vec2> v;
    for (int i = 0; i < 7; ++i) v.push_back({width * i / 6.0, -i * 1.0});
    return std::make_unique<CreatedTrackSegment>(
        std::make_shared<PreperationTrackSegment>(0, std::move(v), "street", nullptr));
  };
  auto item =
      std::make_shared<InventoryItem>(nlohmann::json{{"tid", "l"}, {"itype", "gadget"}, {"subtype", "looping"}});
  LoopingGadget loop(item, 0, false);
  auto narrow = runOf(1.33);
  auto wide = runOf(1.34);
  EXPECT_TRUE(loop.whyNotOn({narrow.get()}).has_value());
  EXPECT_FALSE(loop.whyNotOn({wide.get()}).has_value());
  EXPECT_TRUE(loop.whyNotOn({}).has_value());
  ctx()->startPhysics(false);
  loop.modifyTrack({wide.get()});
  EXPECT_EQ(loop.enterLoopingSensors().size(), 1u);
  EXPECT_EQ(loop.exitLoopingSensors().size(), 2u);
  loop.dispose();
  wide->dispose();
  narrow->dispose();
}
