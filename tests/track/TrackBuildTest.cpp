/*
 * Runs track data through the preparation and creation passes on a test update cycle and checks
 * the resulting bodies, pooled meshes and frame counts. The creation pass is set up from the
 * finished preparation, and the created segments hold on to bodies and meshes until they are
 * disposed. Meshes then go back to their pools, while bodies wait in the destroy queue for the
 * next physics step, which is why updateOnce precedes the final body counts. Other tests break a
 * track on purpose, drain a pool, or feed hand-made surfaces straight to the body builder.
 */
#include <box2d/b2_polygon_shape.h>

#include <cmath>
#include <map>

#include "TrackFixture.h"
#include "model/physics/PolygonHelper.h"
#include "model/physics/TrackPartUserData.h"
#include "core/utils/OccludingSidescroller.h"
#include "trackprocessor/TrackBodyBuilder.h"
#include "trackprocessor/TrackConstruction.h"

namespace {

// -1 means that the pass has not reported ready. Real frames count from 1, and an empty failure
// text means that no error was reported.
struct BuildResult {
  int prepFrame = -1;
  int readyFrame = -1;
  std::string failure;
};

// Runs both passes the way a track cinema does, one update-cycle frame at a time.
BuildResult runPasses(SimpleUpdateCycle& cycle, const TrackData& track, bool showRoom, bool extend,
                      std::unique_ptr<PreperationProcessor>& prep, std::unique_ptr<CreationProcessor>& creation) {
  BuildResult r;
  int frame = 0;
  prep = std::make_unique<PreperationProcessor>(track);
  prep->process(
      [&] {
        // The creation pass is built inside the ready callback because the prepared segments are
        // complete only then. Both passes belong to the caller, who needs them after this function
        // returns.
        r.prepFrame = frame;
        creation = std::make_unique<CreationProcessor>(prep->prepSegments(), track, showRoom, extend);
        creation->process([&] { r.readyFrame = frame; }, [&](const std::string& why) { r.failure = why; });
      },
      [&](const std::string& why) { r.failure = why; });
  // The callbacks read this same counter, so they record the frame in which they were called. The
  // limit of 200 keeps a pass that never reports from hanging the test.
  for (frame = 1; frame <= 200 && r.readyFrame < 0 && r.failure.empty(); ++frame) cycle.runFrame();
  return r;
}

// Faults are collected instead of asserted on the spot, so the caller can report their number and
// the first one together with the part's name.
struct PolygonReport {
  int bodies = 0;
  std::vector<std::string> faults;
};

PolygonReport checkTrackBodies(const std::vector<std::shared_ptr<CreatedTrackSegment>>& segments, bool enabled) {
  PolygonReport rep;
  PhysicsContext* ctx = PhysicsContext::Instance();
  for (const auto& c : segments) {
    for (const BodyHandle& h : c->managedBodys()) {
      ++rep.bodies;
      // The number of bodies is counted before the record check, so a body without a track record
      // still counts and adds a fault.
      b2Body* body = h.body;
      auto record = std::dynamic_pointer_cast<TrackPartUserData>(ctx->userDataOf(body));
      if (!record) {
        rep.faults.push_back("no track record");
        continue;
      }
      if (body->IsEnabled() != enabled) rep.faults.push_back("activity");
      if (body->GetType() != b2_staticBody || !body->IsSleepingAllowed()) rep.faults.push_back("body kind");
      for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        auto* poly = dynamic_cast<b2PolygonShape*>(f->GetShape());
        if (!poly) {
          rep.faults.push_back("not a polygon");
          continue;
        }
        std::vector<Vec2> v;
        for (int i = 0; i < poly->m_count; ++i) v.push_back({poly->m_vertices[i].x, poly->m_vertices[i].y});
        // Eight vertices are Box2D's default limit for a polygon.
        if (poly->m_count > 8 || !PolygonHelper::isConvex(v)) rep.faults.push_back("shape");
        // Fixtures that share a negative group index do not collide with each other in Box2D,
        // whatever their category and mask say.
        if (f->GetFilterData().categoryBits != 4 || f->GetFilterData().groupIndex != -2) rep.faults.push_back("filter");
        if (f->GetDensity() != 10.0f || f->GetRestitution() != 0.0f) rep.faults.push_back("material");
        // The run-out block has friction 1 whatever the surface type. It is recognised by that
        // friction, its four corners and a second corner at x = 59, and is then exempt from the
        // comparison with the type's friction.
        const bool runOut = std::abs(f->GetFriction() - 1.0f) < 1e-6f && poly->m_count == 4 &&
                            std::abs(poly->m_vertices[1].x - 59.0f) < 1e-4f;
        if (!runOut && std::abs(f->GetFriction() - static_cast<float>(frictionOf(record->trackSegmentType()))) > 1e-6f)
          rep.faults.push_back("friction of " + record->trackSegmentType());
      }
    }
  }
  return rep;
}

// Rounds up for a non-negative a and a positive b: ceilDiv(25, 10) = 34 / 10 = 3, and ceilDiv(0,
// 5) = 0.
int ceilDiv(int a, int b) { return (a + b - 1) / b; }

}  // namespace

TEST_F(TrackFixture, AMixedTrackBuildsOverFramesIntoConvexBodiesAndPooledMeshes) {
  ctx()->startPhysics(false);
  const size_t bodiesBefore = ctx()->bodyCount();
  const int freeBefore = freeMeshes();

  TrackData track(6, {"part1", "part8", "part17", "part7", "part19"}, generatedCatalogue());
  const int n = track.detailSegmentCount();
  std::unique_ptr<PreperationProcessor> prep;
  std::unique_ptr<CreationProcessor> creation;
  const BuildResult r = runPasses(cycle, track, false, true, prep, creation);
  ASSERT_EQ(r.failure, "");
  // Preparation: N + 1 steps, 10 per frame. Creation: 10 in its first tick
  // (in the same frame), then 5 per frame.
  EXPECT_EQ(r.prepFrame, ceilDiv(n + 1, 10));
  // For example, 24 segments need 25 steps. Preparation is ready in frame 3; creation does 10
  // steps in that same frame and the other 15 in three more, so it is ready in frame 6. The max
  // covers tracks that fit into the first tick.
  EXPECT_EQ(r.readyFrame, r.prepFrame + ceilDiv(std::max(0, n + 1 - 10), 5));

  const auto& segments = creation->createdTrackSegments();
  ASSERT_EQ(static_cast<int>(segments.size()), n);
  for (int i = 0; i < n; ++i) EXPECT_EQ(segments[i]->sIndex(), i);

  const PolygonReport rep = checkTrackBodies(segments, true);
  EXPECT_GT(rep.bodies, n / 4);
  // GoogleTest evaluates the message only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(rep.faults.empty()) << rep.faults.size() << " faults, first: " << rep.faults.front();

  // One surface mesh per visible segment from its own type's pool, plus the run-in and run-out.
  std::map<std::string, int> taken;
  int visibleSegments = 0;
  for (const auto& c : segments) {
    if (c->visible()) ++visibleSegments;
    for (const auto& v : c->pooledVisuals()) {
      auto mesh = std::dynamic_pointer_cast<TrackMesh>(v);
      ASSERT_NE(mesh, nullptr);
      ++taken[mesh->id()];
    }
    // The first and last segments are left out because they also carry the run-in and run-out
    // meshes.
    if (c->visible() && c->sIndex() != 0 && c->sIndex() != n - 1) {
      ASSERT_EQ(c->pooledVisuals().size(), 1u);
      EXPECT_EQ(std::dynamic_pointer_cast<TrackMesh>(c->pooledVisuals()[0])->id(), c->type());
      EXPECT_EQ(std::dynamic_pointer_cast<TrackMesh>(c->pooledVisuals()[0])->numVertices(), 14);
    }
  }
  int total = 0;
  for (const auto& [id, count] : taken) {
    // What a pool lacks must be exactly what the segments hold, which catches a mesh taken from
    // the wrong pool or taken and lost.
    EXPECT_EQ(TrackMeshPools::Instance().freeCount(id), TrackMeshPools::Instance().size(id) - count) << id;
    total += count;
  }
  EXPECT_EQ(total, visibleSegments + 2);
  EXPECT_EQ(freeMeshes(), freeBefore - total);

  // A track view files them in its occluded layer; near the start only the first cells show.
  OccludingSidescroller layer(240);
  const auto visuals = TrackConstruction::collectVisuals(segments);
  EXPECT_EQ(static_cast<int>(visuals.size()), total);
  for (const auto& v : visuals) layer.addChild(v);
  layer.updateVisibleForced();
  int shown = 0;
  for (const auto& v : visuals) {
    if (v->visible()) {
      ++shown;
      // Five cells of 240 reach to x = 1200; a visible mesh starting beyond that would mean the
      // layer fails to hide distant cells.
      EXPECT_LT(v->x(), 5 * 240) << "a mesh beyond the shown cells";
    }
  }
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, total / 4);
  layer.dispose();

  // After the owners let go and one step, the world and the pools are back.
  for (const auto& c : segments) c->dispose();
  creation->dispose();  // disposes the same segments again: nothing happens twice
  prep->dispose();
  // The world was started with stepping off, so no frame has worked off the destroy queue; this
  // single step does.
  ctx()->updateOnce();
  EXPECT_EQ(ctx()->bodyCount(), bodiesBefore);
  EXPECT_EQ(freeMeshes(), freeBefore);
  EXPECT_EQ(ctx()->destroyQueueSize(), 0u);
}

// Combines the ready-made track fixture with a string parameter, so that each part name runs as a
// test of its own.
class EveryGeneratedPart : public TrackFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryGeneratedPart, BuildsAloneInRaceAndShowroomMode) {
  ctx()->startPhysics(false);
  TrackData track(6, {GetParam()}, generatedCatalogue());
  // Both modes share one world and one set of pools, so anything the race build fails to give back
  // shows up in the counts of the showroom build.
  for (bool showRoom : {false, true}) {
    std::unique_ptr<PreperationProcessor> prep;
    std::unique_ptr<CreationProcessor> creation;
    const BuildResult r = runPasses(cycle, track, showRoom, !showRoom, prep, creation);
    ASSERT_EQ(r.failure, "") << GetParam();
    const auto& segments = creation->createdTrackSegments();
    ASSERT_EQ(static_cast<int>(segments.size()), track.detailSegmentCount());
    // Showroom bodies are built like race bodies but stay disabled.
    const PolygonReport rep = checkTrackBodies(segments, !showRoom);
    EXPECT_TRUE(rep.faults.empty()) << GetParam() << ": " << rep.faults.front();
    EXPECT_FALSE(logged("left out")) << GetParam();
    int meshes = 0;
    for (const auto& c : segments) meshes += static_cast<int>(c->pooledVisuals().size());
    // The race build also extends the track and needs two more meshes, for the run-in and the
    // run-out.
    EXPECT_EQ(meshes, track.detailSegmentCount() + (showRoom ? 0 : 2));
    creation->dispose();
    prep->dispose();
    ctx()->updateOnce();
    EXPECT_EQ(ctx()->bodyCount(), 0u);
  }
  EXPECT_EQ(freeMeshes(), POOL_SIZE * static_cast<int>(surfaceTypes().size()));
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryGeneratedPart,
                         ::testing::Values("part1", "part2", "part8", "part13", "part14", "part17", "part20", "part3",
                                           "part12", "part4", "part7", "part9", "part15", "part10", "part21", "part6",
                                           "part11", "part16", "part5", "part22", "part18", "part19"));

TEST_F(TrackFixture, ABrokenTrackFailsTheBuildWithALogLine) {
  ctx()->startPhysics(false);
  // A case may damage the part's JSON, the shared catalogues and pools, or both; an empty function
  // skips that step.
  struct Case {
    const char* name;
    std::function<void(json&)> breakPart;
    std::function<void()> breakEnvironment;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"gadget on trigger",
       [](json& p) {
         p["gadgets"].push_back({{"tid", "gadgetcoinssmall"}, {"indpos", 20}});
       },
       nullptr, "There is a gadget connected at the position of the trigger."},
      {"gadget on orb",
       [](json& p) {
         p["gadgets"].push_back({{"tid", "gadgetcoinssmall"}, {"indpos", 22}});
       },
       nullptr, "There is a gadget connected at the position of the orb."},
      {"orb beyond the track", [](json& p) { p["orbindex"] = 400; }, nullptr, "outside the track"},
      {"unknown surface type", nullptr,
       [] { TrackBuildEnvironment::trackTypes.erase(TrackBuildEnvironment::trackTypes.begin() + 2); },
       "unknown surface type 'dirt'"},
      {"missing mesh pool", nullptr, [] { TrackMeshPools::Instance().clear(); }, "pool street does not exist"},
  };
  for (const auto& c : cases) {
    SetUp();  // fresh catalogues and pools
    // The case edits its own JSON value and builds a one-part catalogue from it, so the damage
    // stays out of the generated catalogue.
    json part = generatedCatalogue().at("part1")->getAsObject();
    if (c.breakPart) c.breakPart(part);
    BuildableTrackPart::Catalogue catalogue{{"part1", std::make_shared<BuildableTrackPart>(part)}};
    if (c.breakEnvironment) c.breakEnvironment();
    TrackData track(6, {"part1"}, catalogue);
    // Drops earlier lines, so the "track build failed" found below must come from this case.
    logs.clear();
    TrackConstruction build(track, false, true);
    std::string failure;
    bool done = false;
    build.start([&](const auto&) { done = true; }, [&](const std::string& why) { failure = why; });
    for (int i = 0; i < 20 && !done && failure.empty(); ++i) cycle.runFrame();
    EXPECT_FALSE(done) << c.name;
    EXPECT_NE(failure.find(c.expected), std::string::npos) << c.name << ": " << failure;
    EXPECT_TRUE(logged("track build failed")) << c.name;
    EXPECT_TRUE(build.hasFailed());
    // A failed pass must have left the update cycle, or the next frame would go on working on the
    // broken track.
    EXPECT_FALSE(cycle.contains(build.preparation()));
    build.dispose();
    // A failure may come after some bodies were already created; disposing queues them and this
    // step removes them.
    ctx()->updateOnce();
    EXPECT_EQ(ctx()->bodyCount(), 0u) << c.name;
  }
}

TEST_F(TrackFixture, APoolThatRunsOutGrowsAndSaysSo) {
  ctx()->startPhysics(false);
  // The fixture's pools again, but only 10 "prem" meshes.
  TrackMeshPools::Instance().clear();
  for (const auto& t : surfaceTypes()) {
    ASSERT_TRUE(TrackMeshPools::Instance().createNewPool(t, t == "prem" ? 10 : POOL_SIZE, [](const std::string& id) {
      return std::make_shared<TrackMesh>(id, nullptr);
    }));
  }
  TrackData track(6, {"part19"}, generatedCatalogue());
  TrackConstruction build(track, false, true);
  bool done = false;
  build.start([&](const auto&) { done = true; });
  for (int i = 0; i < 40 && !done; ++i) cycle.runFrame();
  ASSERT_TRUE(done);
  EXPECT_TRUE(logged("prem cache has not enough objects."));
  // The pool grows from 10 to one mesh per segment and no further. The run-in and run-out meshes
  // therefore come from another pool.
  EXPECT_EQ(TrackMeshPools::Instance().size("prem"), track.detailSegmentCount());
  EXPECT_EQ(TrackMeshPools::Instance().freeCount("prem"), 0);
  build.dispose();
  // Meshes return on dispose without a physics step, and the pool keeps its grown size.
  EXPECT_EQ(TrackMeshPools::Instance().freeCount("prem"), track.detailSegmentCount());
}

TEST_F(TrackFixture, SurfacePiecesFollowBendsAndSteps) {
  ctx()->startPhysics(false);
  struct Case {
    const char* name;
    std::vector<Vec2> verts;  // one segment of 7 vertices
    std::vector<Vec2> positions;
    std::vector<size_t> counts;
  };
  // Flat samples at x = 12, 15 and 18 become vertices at x = 12, 13, 14, 15, 16, 17 and 18.
  auto seg = [](std::vector<Vec2> samples) {  // samples at elements 0, 3, 6; straight between
    std::vector<Vec2> v;
    for (int k = 0; k < 7; ++k) {
      // Only k = 6 gives k / 3 == 2. It would read past the third sample, so it uses the second
      // pair again with t = 1 and lands on the last sample.
      const Vec2& a = samples[k / 3 == 2 ? 1 : k / 3];
      const Vec2& b = samples[k / 3 == 2 ? 2 : k / 3 + 1];
      const double t = k == 6 ? 1.0 : (k % 3) / 3.0;
      v.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
    return v;
  };
  // Each expected position is the smallest x and y among the piece's surface samples. A valley
  // cannot be one convex block, so it is split at its lowest point into two pieces of two samples
  // and two lower corners. A crest stays whole with three samples and two lower corners. Where the
  // track turns back in x, from 3 to 1, a new piece begins.
  const std::vector<Case> cases = {
      {"flat", seg({{12, 10}, {15, 10}, {18, 10}}), {{12, 10}}, {4}},
      {"valley", seg({{0, 0}, {3, 3}, {6, 0}}), {{0, 0}, {3, 0}}, {4, 4}},
      {"crest", seg({{0, 3}, {3, 0}, {6, 3}}), {{0, 0}}, {5}},
      {"backwards", seg({{0, 0}, {3, -3}, {1, -6}}), {{0, -3}, {1, -6}}, {4, 4}},
  };
  for (const auto& c : cases) {
    auto prep = std::make_shared<PreperationTrackSegment>(0, c.verts, "street", nullptr);
    prep->initDirections();
    CreatedTrackSegment created(prep);
    TrackBodyBuilder::Batch batch{{&created}, nullptr, false, false, 1};
    const auto pieces = TrackBodyBuilder::surfacePieces(batch);
    // Has to be an ASSERT, since the loop uses one index for the pieces and for the expected
    // values.
    ASSERT_EQ(pieces.size(), c.positions.size()) << c.name;
    for (size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_NEAR(pieces[i].position.x, c.positions[i].x, 1e-9) << c.name;
      EXPECT_NEAR(pieces[i].position.y, c.positions[i].y, 1e-9) << c.name;
      EXPECT_EQ(pieces[i].polygon.size(), c.counts[i]) << c.name;
      EXPECT_TRUE(PolygonHelper::isValidEnginePolygon(pieces[i].polygon)) << c.name;
    }
  }
  // The flat piece is the 6 x 6 block under the surface.
  auto prep = std::make_shared<PreperationTrackSegment>(0, seg({{12, 10}, {15, 10}, {18, 10}}), "street", nullptr);
  CreatedTrackSegment created(prep);
  const auto flat = TrackBodyBuilder::surfacePieces({{&created}, nullptr, false, false, 1});
  // Corners are relative to the piece's position (12, 10), so the surface runs along y = 0 and the
  // block reaches down to y = 6.
  std::vector<Vec2> expected{{0, 0}, {6, 0}, {6, 6}, {0, 6}};
  for (const Vec2& e : expected) {
    bool found = false;
    // Looks for each corner anywhere in the polygon, so the test does not depend on the starting
    // corner or the winding.
    for (const Vec2& p : flat[0].polygon) found = found || (std::abs(p.x - e.x) < 1e-9 && std::abs(p.y - e.y) < 1e-9);
    EXPECT_TRUE(found) << e.x << "," << e.y;
  }
}

TEST_F(TrackFixture, ALongConvexStretchIsCutToTheEngineLimit) {
  ctx()->startPhysics(false);
  // A quarter wave over 4 segments: every sample bends further down, none bends up.
  std::vector<std::shared_ptr<PreperationTrackSegment>> preps;
  // The batch keeps raw pointers to these segments. Holding them by unique_ptr keeps their
  // addresses fixed while the vector grows.
  std::vector<std::unique_ptr<CreatedTrackSegment>> created;
  std::vector<Vec2> all;
  // y runs from -8 at k = 0 to 0 at k = 24, slowly at first and then ever steeper. With y pointing
  // down this is the falling half of a crest.
  for (int k = 0; k <= 24; ++k) all.push_back({double(k), -8 * std::cos(k * M_PI / 48)});
  TrackBodyBuilder::Batch batch;
  for (int s = 0; s < 4; ++s) {
    // Neighbouring segments share a vertex: segment 0 takes elements 0 to 6, segment 1 takes 6 to
    // 12, and so on up to 24.
    preps.push_back(std::make_shared<PreperationTrackSegment>(
        s, std::vector<Vec2>(all.begin() + 6 * s, all.begin() + 6 * s + 7), "street", nullptr));
    created.push_back(std::make_unique<CreatedTrackSegment>(preps.back()));
    batch.segments.push_back(created.back().get());
  }
  batch.extendTrackToBorders = false;
  batch.trackSegmentCount = 4;
  const auto pieces = TrackBodyBuilder::surfacePieces(batch);
  // Samples lie on every third element. Six of them plus two lower corners make the eight vertices
  // that the engine allows, so the first piece ends at element 15 and the second starts there.
  ASSERT_EQ(pieces.size(), 2u);  // 9 surface samples: 6 + 4 sharing one
  for (const auto& p : pieces) EXPECT_TRUE(PolygonHelper::isValidEnginePolygon(p.polygon));
  // Element 15 lies within elements 12 to 18, which belong to the third segment, so that segment
  // owns the second piece.
  EXPECT_EQ(pieces[1].owner, created[2].get());
}
