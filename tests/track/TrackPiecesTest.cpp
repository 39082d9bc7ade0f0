/*
 * Tests the parts a track is made from one by one: vertex and direction helpers, the frame budget
 * of a pass, batching of segments, the two mesh kinds and the gadget factory. Most expectations
 * are small geometric or counting examples that can be worked out by hand. The timed tests move on
 * only when they call cycle.runFrame(). Pools, gadget makers, the log sink and the random source
 * are static, so the tests that set them also reset them at their end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"
#include "core/logging/Logger.h"
#include "core/utils/TrackMeshDirections.h"
#include "core/utils/VertexHelper.h"
#include "displayextension/InvisibleTrackMesh.h"
#include "displayextension/TrackMeshPools.h"
#include "factory/GadgetFactory.h"
#include "model/PreperationTrackSegment.h"
#include "trackprocessor/Processor.h"

namespace {

void expectVec(const Vec2& a, const Vec2& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-12) << what;
  EXPECT_NEAR(a.y, b.y, 1e-12) << what;
}

// A pass of a given number of steps that records in which frame each ran.
class CountingPass : public Processor {
 public:
  CountingPass(int steps, int laterBudget) : _steps(steps), _later(laterBudget) {}
  // Indexed by frame, which the test advances itself; the pass has no other way to know in which
  // frame it runs.
  std::vector<int> stepsPerFrame;
  int frame = 0;

 protected:
  void beforeWork() override {
    // A new budget set here counts from the second frame on: the first still takes 10 steps, as
    // the expected 10, 5, 5, 5, 1 shows.
    if (_later > 0) STEPS_PER_UPDATE = _later;
  }
  bool doWork(int index) override {
    // Frames without any step are filled with 0, so a gap in the work would show up in the
    // comparison.
    if (static_cast<int>(stepsPerFrame.size()) <= frame) stepsPerFrame.resize(frame + 1, 0);
    ++stepsPerFrame[frame];
    // True asks for another step. With 26 steps the indices run from 0 to 25, and index 25 returns
    // false.
    return index + 1 < _steps;
  }

 private:
  int _steps, _later;
};

std::shared_ptr<InventoryItem> item(const char* subtype) {
  return std::make_shared<InventoryItem>(nlohmann::json{{"tid", subtype}, {"itype", "gadget"}, {"subtype", subtype}});
}

}  // namespace

TEST(VertexHelpers, PixelRunsDirectionsAndNormals) {
  const auto px = VertexHelper::getNormalizedPixelVerts({{2, 5}, {3, 4}});
  // Two points give three results: the points at 30 pixels per unit, then the minimum. x is taken
  // from 2 and y from 4, so (2, 5) becomes (0, 30) and (3, 4) becomes (30, 0). The last entry is
  // the minimum itself in pixels, (2 * 30, 4 * 30) = (60, 120).
  ASSERT_EQ(px.size(), 3u);
  expectVec(px[0], {0, 30}, "first");
  expectVec(px[1], {30, 0}, "second");
  expectVec(px[2], {60, 120}, "minimum");

  const auto straight = TrackMeshDirections::getTrackMeshDirections(nullptr, {{0, 0}, {1, 0}, {2, 0}}, nullptr);
  for (const Vec2& d : straight) expectVec(d, {1, 0}, "straight");
  const auto bent = TrackMeshDirections::getTrackMeshDirections(nullptr, {{0, 0}, {1, 0}, {2, 1}}, nullptr);
  // The last direction is the plain difference (2, 1) - (1, 0) = (1, 1), with its length left as
  // it is.
  expectVec(bent.back(), {1, 1}, "unnormalised last step");
  EXPECT_EQ(TrackMeshDirections::getTrackMeshDirections(nullptr, {{0, 0}, {1, 0}}, nullptr).size(), 2u);
  // The run before ends with the step (1, -1) and the new one starts with (1, 0). Their sum (2,
  // -1) has length sqrt(5), which gives the blended first direction.
  const std::vector<Vec2> before{{-2, 1}, {-1, 0}};
  const auto blended = TrackMeshDirections::getTrackMeshDirections(&before, {{0, 0}, {1, 0}}, nullptr);
  expectVec(blended[0], {2 / std::sqrt(5.0), -1 / std::sqrt(5.0)}, "blended first");

  struct Case {
    Vec2 in, out;
  };
  // (x, y) turns into (-y, x) divided by its length: (0, -2) becomes (2, 0) / 2 = (1, 0).
  for (const Case& c : {Case{{3, 0}, {0, 1}}, Case{{0, -2}, {1, 0}}, Case{{-1, 0}, {0, -1}},
                        Case{{1, -1}, {std::sqrt(0.5), std::sqrt(0.5)}}}) {
    expectVec(TrackMeshDirections::get90DegreeRotation(c.in), c.out, "normal");
  }
}

TEST_F(PhysicsFixture, PassesSpendTheirBudgetPerFrame) {
  struct Case {
    int steps, later;
    std::vector<int> expected;
  };
  for (const Case& c : {Case{26, 0, {10, 10, 6}}, Case{26, 5, {10, 5, 5, 5, 1}}, Case{1, 5, {1}}}) {
    CountingPass pass(c.steps, c.later);
    int ready = 0, readyFrame = -1;
    pass.process([&] {
      ++ready;
      readyFrame = pass.frame;
    });
    // The refused second call must leave the first one running, as the counts below still have to
    // come out.
    EXPECT_THROW(pass.process([] {}), LogCrashError);  // "TrackProcessor is already processing"
    // Ten frames are more than any case needs, so a second report or a late step would be noticed.
    for (pass.frame = 0; pass.frame < 10; ++pass.frame) cycle.runFrame();
    EXPECT_EQ(pass.stepsPerFrame, c.expected);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(readyFrame, static_cast<int>(c.expected.size()) - 1);  // inside the last tick
    EXPECT_FALSE(cycle.contains(&pass));
  }
  // Disposed while running: stops without reporting.
  CountingPass pass(30, 0);
  bool ready = false;
  pass.process([&] { ready = true; });
  cycle.runFrame();
  // 30 steps take three frames at 10 each. One has run, and the three frames after this call would
  // be enough to finish if the pass were still active.
  pass.dispose();
  cycle.runFrame();
  cycle.runFrame();
  cycle.runFrame();
  EXPECT_FALSE(ready);
  EXPECT_FALSE(cycle.contains(&pass));
}

TEST(PreperationTrackSegment, BatchesPlainRunsAndRunsOfOneModifierKind) {
  struct Case {
    const char* name;
    const char* a;  // previous segment's gadget kind ("" none, "orb" trigger orb)
    const char* b;
    bool batched;
  };
  // A coin counts as plain ground. A modifier kind batches with the same kind alone, and a trigger
  // orb ends the batch although it carries no item.
  const std::vector<Case> cases = {
      {"coin and plain", "coin", "", true},
      {"hide and plain", "hide", "", false},
      {"two hides", "hide", "hide", true},
      {"hide and ramp", "hide", "ramp", false},
      {"orb and plain", "orb", "", false},
      {"plain and coin", "", "coin", true},
      {"bridge and looping", "bridge", "looping", false},
  };
  auto make = [](const char* kind, int i) {
    const std::string k = kind;
    // Points and surface are the same for both segments, which leaves the gadget kind or the orb
    // as the deciding difference.
    auto s = std::make_shared<PreperationTrackSegment>(i, std::vector<Vec2>(7), "street",
                                                       k.empty() || k == "orb" ? nullptr : item(kind));
    if (k == "orb") s->setIsDestroyTrigger(true);
    return s;
  };
  for (const auto& c : cases) {
    auto prev = make(c.a, 0);
    auto next = make(c.b, 1);
    // The later segment is asked about the earlier one, so the order of the pair matters in the
    // table.
    EXPECT_EQ(next->canBeBatched(*prev), c.batched) << c.name;
  }
}

TEST_F(PhysicsFixture, TrackMeshBandsHangUnderTheSurface) {
  TrackMesh mesh("street", nullptr);
  // Hidden and faded first, so that the checks below prove init() restores both.
  mesh.setVisible(false);
  mesh.setAlpha(0.3f);
  // The second direction has length 1200, yet the band is still 90 deep, so the depth does not
  // depend on the direction's length.
  mesh.init({{1, 0}, {1200, 0}}, {{0, 0}, {1200, 0}}, 90);
  EXPECT_TRUE(mesh.visible());
  EXPECT_FLOAT_EQ(mesh.alpha(), 1);
  ASSERT_EQ(mesh.numVertices(), 4);
  // Each surface point gives two vertices, itself and the one 90 below, with y growing downwards.
  // Two points make 4 vertices and two triangles; a single point makes 2 vertices and no triangle.
  const std::vector<platform::Point> expected{{0, 0}, {0, 90}, {1200, 0}, {1200, 90}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(mesh.vertexPosition(i).x, expected[i].x, 1e-3);
    EXPECT_NEAR(mesh.vertexPosition(i).y, expected[i].y, 1e-3);
  }
  EXPECT_EQ(mesh.indices(), (std::vector<std::uint16_t>{0, 1, 2, 1, 3, 2}));
  mesh.init({{1, 0}}, {{5, 5}}, 90);
  EXPECT_EQ(mesh.numVertices(), 2);
  EXPECT_TRUE(mesh.indices().empty());
  // Directions and points must be equal in number.
  EXPECT_THROW(mesh.init({{1, 0}}, {{0, 0}, {1, 0}}, 90), std::invalid_argument);
}

TEST_F(PhysicsFixture, AHiddenStretchOnlyShowsThroughItsFadeIn) {
  TrackMeshPools::Instance().createNewPool(
      "grass", 1, [](const std::string& id) { return std::make_shared<TrackMesh>(id, nullptr); });
  // A constant draw makes the flicker of the fade-in predictable.
  InvisibleTrackMesh::random = [] { return 0.5; };
  {
    auto hidden = std::make_shared<InvisibleTrackMesh>("grass");
    // The pool holds one mesh, and constructing the hidden stretch takes it.
    EXPECT_EQ(TrackMeshPools::Instance().freeCount("grass"), 0);
    std::vector<std::string> events;
    hidden->addEventListener(InvisibleTrackMesh::VISIBLE, [&](platform::Event&) { events.push_back("v"); });
    hidden->addEventListener(InvisibleTrackMesh::INVISIBLE, [&](platform::Event&) { events.push_back("i"); });
    // Plain visibility calls are passed on as events, but showing it this way does not make the
    // surface visible.
    hidden->setVisible(false);
    hidden->setVisible(true);
    EXPECT_FALSE(hidden->visible());
    EXPECT_EQ(events, (std::vector<std::string>{"i", "v"}));

    hidden->setCustomVisible(true);
    ASSERT_TRUE(cycle.contains(hidden.get()));
    int frames = 0;
    // The limit of 100 frames turns a fade that never ends into a failed count instead of a hang.
    while (cycle.contains(hidden.get()) && frames < 100) {
      cycle.runFrame();
      ++frames;
      if (frames == 20) {
        EXPECT_FALSE(hidden->visible());  // 0.33 s: the draw 0.5 stays above it
      }
      if (frames == 40) {
        EXPECT_TRUE(hidden->visible());
      }
    }
    // The fade lasts 60 frames. At frame 20 the chance is about 0.33, below the draw of 0.5; at
    // frame 40 it is about 0.67, above it.
    EXPECT_EQ(frames, 60);
    EXPECT_TRUE(hidden->visible());
    hidden->setCustomVisible(true);  // finished: shown without a new fade-in
    EXPECT_FALSE(cycle.contains(hidden.get()));

    hidden->setVisible(false);  // a hide request ends everything; the next fade starts at 0
    EXPECT_FALSE(hidden->wakingUp());
    hidden->setCustomVisible(true);
    EXPECT_EQ(hidden->visibleChance(), 0);
    hidden->dispose();
    EXPECT_FALSE(cycle.contains(hidden.get()));
  }
  // Read after the block, when the hidden stretch has been disposed and destroyed, so its mesh
  // must be back.
  EXPECT_EQ(TrackMeshPools::Instance().freeCount("grass"), 1);
  InvisibleTrackMesh::random = nullptr;
  TrackMeshPools::Instance().clear();
}

TEST(GadgetFactory, UnbuiltKindsAreLoggedOnceAndSkipped) {
  std::vector<std::string> logs;
  platform::setLogSink([&](platform::LogLevel, std::string_view t) { logs.emplace_back(t); });
  GadgetFactory::clearMakers();
  EXPECT_EQ(GadgetFactory::createGadget(item("drone_x"), 3, false), nullptr);
  // Another index but the same kind: the log entry is per kind, not per segment.
  EXPECT_EQ(GadgetFactory::createGadget(item("drone_x"), 4, false), nullptr);
  EXPECT_EQ(logs.size(), 1u);
  struct Probe : ITrackGadget {
    void initialize(CreatedTrackSegment&, const TrackData&) override {}
  };
  int made = 0;
  GadgetFactory::registerGadget("coin", [&](const auto&, int, bool) {
    ++made;
    return std::make_shared<Probe>();
  });
  EXPECT_NE(GadgetFactory::createGadget(item("coin"), 1, false), nullptr);
  EXPECT_EQ(made, 1);
  // Decided from the item alone, since coin is the one kind with a maker at this point.
  EXPECT_TRUE(GadgetFactory::isModifierItem(*item("looping")));
  EXPECT_FALSE(GadgetFactory::isModifierItem(*item("gravity")));
  GadgetFactory::clearMakers();
  // The sink refers to the local list, so it has to be removed before the list goes out of scope.
  platform::setLogSink(nullptr);
}
