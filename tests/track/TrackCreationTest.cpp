/*
 * Builds whole tracks through TrackConstruction with probe gadgets in place of real ones and
 * checks what the creation pass asked of them. A test registers the probe makers, builds TrackData
 * from catalogue parts, starts the construction and runs frames until its callback fires. It then
 * looks the probes up by kind and segment index and compares them with the created segments. The
 * makers must be registered anew in a test that needs them, since the fixture clears them in
 * SetUp. Disposal is checked last, through the count of physics bodies and free meshes.
 */
#include "TrackFixture.h"
#include "trackprocessor/TrackConstruction.h"

namespace {

// Records what the creation pass asked of it.
struct ProbeGadget : ITrackGadget {
  std::string kind;
  int index;
  bool replacing = false;
  int initialized = 0;
  size_t modifiedSegments = 0;
  ITrackGadget* building = nullptr;
  ProbeGadget(std::string k, int i, bool r = false) : kind(std::move(k)), index(i), replacing(r) {}
  void initialize(CreatedTrackSegment&, const TrackData&) override { ++initialized; }
  bool isReplacing() const override { return replacing; }
  // A replacing probe never reports itself as modifying, so the two answers exclude each other;
  // looping and bridge take the first path, hide the second.
  bool isModifying() const override { return !replacing && (kind == "hide" || kind == "ramp"); }
  void modifyTrack(const std::vector<CreatedTrackSegment*>& segments) override {
    // The length of the run is kept, not the pointers, so a test can tell one call over a whole
    // run from a call per segment.
    modifiedSegments = segments.size();
    if (kind == "hide")
      for (auto* s : segments) s->setVisible(false);
  }
  void setBuilding(ITrackGadget* b) override { building = b; }
};

}  // namespace

class TrackCreation : public TrackFixture {
 protected:
  // Shared ownership keeps the probes alive here, so the raw pointers from find() stay valid after
  // the construction has let go of its own.
  std::vector<std::shared_ptr<ProbeGadget>> made;
  void registerProbes() {
    for (const char* kind : {"accelleration", "coin", "looping", "hide", "bridge", "gravity", "wall"}) {
      // The literal's pointer is captured by value because the loop variable moves on before the
      // maker is called.
      GadgetFactory::registerGadget(kind, [this, kind](const auto&, int index, bool) {
        const std::string k = kind;
        made.push_back(std::make_shared<ProbeGadget>(k, index, k == "looping" || k == "bridge"));
        return made.back();
      });
    }
    // Triggers and buildings have makers of their own, outside the gadget kinds; the names given
    // here exist so that find() can tell them apart.
    GadgetFactory::registerDestroyTrigger([this](int index, const Vec2&, bool) {
      made.push_back(std::make_shared<ProbeGadget>("trigger", index));
      return made.back();
    });
    GadgetFactory::registerResourceBuilding([this](int index, const Vec2&, bool) {
      made.push_back(std::make_shared<ProbeGadget>("building", index));
      return made.back();
    });
  }
  // Gives the first probe with this kind and index, or null, so callers assert on the result
  // before they dereference it.
  ProbeGadget* find(const std::string& kind, int index) {
    for (auto& g : made)
      if (g->kind == kind && g->index == index) return g.get();
    return nullptr;
  }
  TrackConstruction::Segments build(TrackConstruction& construction) {
    bool done = false;
    construction.start([&](const auto&) { done = true; });
    // The work is spread over frames, so the loop runs until the callback fires, with 50 frames as
    // the limit for a build that never ends.
    for (int i = 0; i < 50 && !done; ++i) cycle.runFrame();
    EXPECT_TRUE(done);
    return construction.createdTrackSegments();
  }
};

TEST_F(TrackCreation, ModifierRunsBecomeOneGadgetAndReplacingGadgetsGetNoGround) {
  ctx()->startPhysics(false);
  int builds = 0;
  GadgetFactory::registerBuildStart([&] { ++builds; });
  registerProbes();
  TrackData track(6, {"part17", "part9"}, generatedCatalogue());
  TrackConstruction construction(track, false, true);
  const auto segments = build(construction);
  EXPECT_EQ(builds, 1);

  // part17: boosters on 2..6, one looping over 11..16, trigger 10 before building 17.
  for (int i = 2; i <= 6; ++i) {
    ASSERT_NE(find("accelleration", i), nullptr) << i;
    EXPECT_EQ(find("accelleration", i)->initialized, 1);
  }
  ProbeGadget* looping = find("looping", 11);
  ASSERT_NE(looping, nullptr);
  // Segments 11 to 16 are one run: 16 - 11 + 1 = 6 segments handed to a single gadget, made at the
  // first index. The later five indices must have none.
  EXPECT_EQ(looping->modifiedSegments, 6u);
  for (int i = 12; i <= 16; ++i) EXPECT_EQ(find("looping", i), nullptr);
  for (int i = 11; i <= 16; ++i) {
    EXPECT_TRUE(segments[i]->managedBodys().empty()) << i;
    EXPECT_TRUE(segments[i]->pooledVisuals().empty()) << i;
  }
  ASSERT_NE(find("trigger", 10), nullptr);
  ASSERT_NE(find("building", 17), nullptr);
  EXPECT_EQ(find("trigger", 10)->building, find("building", 17));
  EXPECT_EQ(segments[10]->destroyTrigger().get(), find("trigger", 10));
  EXPECT_EQ(segments[17]->resourceBuilding().get(), find("building", 17));

  // part9 (24 segments later): a hidden stretch of 7 keeps its ground but draws no surface.
  ProbeGadget* hide = find("hide", 24 + 9);
  ASSERT_NE(hide, nullptr);
  EXPECT_EQ(hide->modifiedSegments, 7u);
  int bodiesUnderHide = 0;
  for (int i = 33; i <= 39; ++i) {
    EXPECT_FALSE(segments[i]->visible());
    EXPECT_TRUE(segments[i]->pooledVisuals().empty()) << i;
    // Summed over the run, so the check holds however the ground bodies are spread among its
    // segments.
    bodiesUnderHide += static_cast<int>(segments[i]->managedBodys().size());
  }
  EXPECT_GT(bodiesUnderHide, 0);
  construction.dispose();
  ctx()->updateOnce();
  EXPECT_EQ(ctx()->bodyCount(), 0u);
}

TEST_F(TrackCreation, ABuildingWithoutATriggerBeforeItStopsTheBuild) {
  ctx()->startPhysics(false);
  // A copy is changed, so the catalogue shared by the other tests keeps its value.
  json part = generatedCatalogue().at("part1")->getAsObject();
  part["orbindex"] = 18;  // before its trigger on 20
  BuildableTrackPart::Catalogue catalogue{{"part1", std::make_shared<BuildableTrackPart>(part)}};
  TrackData track(6, {"part1"}, catalogue);
  TrackConstruction construction(track, false, true);
  std::string failure;
  construction.start([](const auto&) {}, [&](const std::string& why) { failure = why; });
  // The message doubles as the stop signal: the loop ends in the frame that reports the failure.
  for (int i = 0; i < 20 && failure.empty(); ++i) cycle.runFrame();
  EXPECT_EQ(failure, "Triggers must be defined before resource buildings 18");
  EXPECT_FALSE(construction.isReady());
}

TEST_F(TrackCreation, TheShowroomPreviewBuildsInactiveWithoutBorders) {
  ctx()->startPhysics(false);
  registerProbes();
  TrackData track(6, {"part1"}, generatedCatalogue());
  // Both flags are the reverse of the ones used in the tests above.
  TrackConstruction construction(track, true, false);
  const auto segments = build(construction);
  EXPECT_TRUE(construction.managedSleepingBodies().size() > 0);
  for (const auto& c : segments) {
    for (const auto& b : c->managedBodys()) EXPECT_FALSE(b.body->IsEnabled());
    EXPECT_LE(c->pooledVisuals().size(), 1u);  // no run-in or run-out
  }
  // The cinema disposes its segments first, then the passes: everything goes once.
  for (const auto& c : segments) c->dispose();
  construction.dispose();
  ctx()->updateOnce();
  EXPECT_EQ(ctx()->bodyCount(), 0u);
  // Six surface types with 200 meshes each must give 1200 free again; a mesh still held by a
  // segment would lower the sum.
  EXPECT_EQ(freeMeshes(), POOL_SIZE * static_cast<int>(surfaceTypes().size()));
}
