/*
 * Applies wall, ramp and hide gadgets to track segments and reads the outcome back from those
 * segments: vertices, visuals and Box2D bodies. Two tests send whole catalogue parts through the
 * fixture's build; the others lay straight segments by hand and call the gadget directly,
 * modifyTrack for ramp and hide, initialize for the wall. Height above the road is a negative y
 * throughout. The hide test and the flat wall test dispose the gadget before the segments it
 * worked on.
 */
#include <fstream>
#include <optional>

#include "GadgetFixture.h"
#include "model/CreatedTrackSegment.h"
#include "model/physics/gadgets/GadgetGeometry.h"
#include "model/physics/gadgets/HideGadget.h"
#include "model/physics/gadgets/JumpRampGadget.h"
#include "model/physics/gadgets/WallGadget.h"

namespace {
std::shared_ptr<InventoryItem> itemOf(const std::string& subtype, double value) {
  return std::make_shared<InventoryItem>(
      nlohmann::json{{"tid", subtype}, {"itype", "gadget"}, {"subtype", subtype}, {"value", value}});
}
// Flat created segments of 6 m each, unit steps, starting at x0.
std::vector<std::unique_ptr<CreatedTrackSegment>> flatSegments(int n, double x0 = 0) {
  std::vector<std::unique_ptr<CreatedTrackSegment>> out;
  for (int s = 0; s < n; ++s) {
    std::vector<Vec2> v;
    // Seven vertices give six unit steps, so neighbours share their border: segment 0 covers x 0
    // to 6 and segment 1 starts again at x 6.
    for (int i = 0; i < 7; ++i) v.push_back({x0 + s * 6 + i, 0});
    out.push_back(std::make_unique<CreatedTrackSegment>(
        std::make_shared<PreperationTrackSegment>(s, std::move(v), "street", nullptr)));
  }
  return out;
}
// The pointers do not own anything; the vector passed in has to outlive their use.
std::vector<CreatedTrackSegment*> raw(const std::vector<std::unique_ptr<CreatedTrackSegment>>& s) {
  std::vector<CreatedTrackSegment*> out;
  for (const auto& c : s) out.push_back(c.get());
  return out;
}
}  // namespace

// "part19" places a wall and another gadget on segments 29, 45 and 49: the
// walls are built, the others are dropped with a log line each.
TEST_F(GadgetFixture, Part19BuildsItsSevenWallsAndLogsTheDroppedPlacements) {
  const auto& segments = build({"part19"});
  std::vector<int> wallsAt;
  for (const auto& s : segments) {
    for (const auto& g : s->gadgets()) {
      auto* wall = dynamic_cast<WallGadget*>(g.get());
      if (!wall) continue;
      wallsAt.push_back(s->sIndex());
      const auto frame = GadgetGeometry::chordFrame(*track, s->sIndex());
      // A wall stands at the chord centre moved by its value along the normal, here -5.
      EXPECT_NEAR(wall->bodyPos().x, frame.c.x + frame.n.x * -5, 1e-9);
      EXPECT_NEAR(wall->bodyPos().y, frame.c.y + frame.n.y * -5, 1e-9);
      bool found = false;
      for (const BodyHandle& b : s->managedBodys()) {
        b2Fixture* f = ctx()->firstFixture(b.body);
        // A segment may manage bodies other than the wall's, so the wall is picked out by its
        // collision category; found then proves that at least one such body existed.
        if (f->GetFilterData().categoryBits != PhysicsContext::DEBRIS_CATEGORY_BIT) continue;
        found = true;
        EXPECT_FLOAT_EQ(f->GetRestitution(), 1);
        EXPECT_EQ(b.body->GetType(), b2_staticBody);
      }
      EXPECT_TRUE(found) << s->sIndex();
    }
  }
  // Segments are walked in index order, so this compares order and count too: one wall on each
  // fourth segment from 29 to 53.
  EXPECT_EQ(wallsAt, (std::vector<int>{29, 33, 37, 41, 45, 49, 53}));
  EXPECT_TRUE(logged("segment 29: placement of gadgetcoinsmedium dropped, the segment already carries wall"));
  EXPECT_TRUE(logged("segment 45: placement of gravitymodifier dropped, the segment already carries wall"));
  EXPECT_TRUE(logged("segment 49: placement of gadgetcoinsmedium dropped, the segment already carries wall"));
}

TEST_F(GadgetFixture, JumpRampRaisesItsBatchIntoAPointedHump) {
  struct Case {
    int segments;
    double value;
    std::vector<std::pair<double, double>> rise;  // x, metres raised
  };
  // The peak is the number of segments times the value and sits at the middle of the batch: two
  // segments of value 2 rise 4 m at x 6, three of value 1 rise 3 m at x 9. The flanks mirror each
  // other and steepen upwards, from 0.349 m over the first metre to 1.633 m over the last one
  // before the top.
  const Case cases[] = {
      {2, 2, {{0, 0}, {1, 0.349}, {3, 1.172}, {5, 2.367}, {6, 4}, {7, 2.367}, {9, 1.172}, {11, 0.349}, {12, 0}}},
      {1, 1, {{3, 1}}},
      {3, 1, {{9, 3}}},
  };
  for (const auto& c : cases) {
    auto segs = flatSegments(c.segments);
    JumpRampGadget ramp(itemOf("ramp", c.value), 0, false);
    ramp.modifyTrack(raw(segs));
    for (auto [x, rise] : c.rise) {
      for (const auto& s : segs) {
        for (const Vec2& v : s->preperationTrackSegment()->subVerts()) {
          // A border vertex exists twice, x 6 in the first case being the end of one segment and
          // the start of the next. Both copies are checked, since unequal heights would tear the
          // track open.
          if (v.x == x) {
            EXPECT_NEAR(v.y, -rise, 1e-3) << c.segments << " segments, x " << x;
          }
        }
      }
    }
  }
}

TEST_F(GadgetFixture, HiddenSegmentsAppearOnlyAfterASecondInView) {
  for (bool showRoom : {false, true}) {
    SCOPED_TRACE(showRoom ? "preview" : "race");
    auto segs = flatSegments(3);
    auto hide = std::make_shared<HideGadget>(itemOf("hide", 1), 0, showRoom);
    hide->modifyTrack(raw(segs));
    // The batch gets one mesh per segment, so each can wake by itself.
    EXPECT_EQ(hide->meshCount(), 3u);
    std::vector<InvisibleTrackMesh*> meshes;
    for (const auto& s : segs) {
      EXPECT_FALSE(s->visible());
      ASSERT_EQ(s->visuals().size(), 1u);
      meshes.push_back(dynamic_cast<InvisibleTrackMesh*>(s->visuals()[0].get()));
      ASSERT_NE(meshes.back(), nullptr);
    }
    // The preview waits four times as many frames as the race.
    const int delayFrames = showRoom ? 240 : 60;
    InvisibleTrackMesh* mesh = meshes[0];
    // In view for less than the delay, then out: never shown.
    mesh->setVisible(true);
    // 54 frames in the race and 234 in the preview, six short of the delay. The wait after hiding
    // is longer than the whole delay, so a timer that kept running would show up.
    for (int i = 0; i < delayFrames - 6; ++i) runFrame();
    mesh->setVisible(false);
    for (int i = 0; i < delayFrames + 10; ++i) runFrame();
    EXPECT_FALSE(mesh->wakingUp());
    // In view long enough: it starts to fade in.
    mesh->setVisible(true);
    for (int i = 0; i < delayFrames + 2; ++i) runFrame();
    EXPECT_TRUE(mesh->wakingUp());
    // The neighbour was never set visible, so its own timer has not started.
    EXPECT_FALSE(meshes[1]->wakingUp());
    // The gadget goes with its segments: no timer fires for them afterwards.
    hide->dispose();
    meshes[1]->setVisible(true);
    for (int i = 0; i < delayFrames + 10; ++i) runFrame();
    EXPECT_FALSE(meshes[1]->wakingUp());
    for (auto& s : segs) s->dispose();
  }
}

TEST_F(GadgetFixture, WallStandsAtItsValueAlongTheNormalOfAFlatSegment) {
  // The wall creates a body, which needs a running physics world.
  ctx()->startPhysics(false);
  nlohmann::json verts = nlohmann::json::array();
  for (int i = 0; i <= 12; ++i) verts.push_back({{"x", i}, {"y", 0}});
  BuildableTrackPart::Catalogue catalogue{
      {"flat", std::make_shared<BuildableTrackPart>(nlohmann::json{{"id", "flat"}, {"verts", verts}})}};
  TrackData flat(6, {"flat"}, catalogue);
  ASSERT_GE(flat.detailSegmentCount(), 1);
  auto segs = flatSegments(1);
  WallGadget wall(itemOf("wall", -5), 0, false);
  wall.initialize(*segs[0], flat);
  EXPECT_NEAR(wall.bodyPos().x, 3.5, 1e-9);
  EXPECT_NEAR(wall.bodyPos().y, -5, 1e-9);
  ASSERT_EQ(segs[0]->managedBodys().size(), 1u);
  b2Body* body = segs[0]->managedBodys()[0].body;
  b2AABB box;
  ctx()->firstFixture(body)->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
  const double skin = b2_polygonRadius;  // the engine's boxes include the polygon skin
  // The box is 40 m wide, 20 m to each side of x 3.5. In height it runs from the body's position
  // at -5 down to -2, so the body's origin lies on the far edge of the wall and not in its middle.
  EXPECT_NEAR(box.lowerBound.x, -16.5 - skin, 1e-4);
  EXPECT_NEAR(box.upperBound.x, 23.5 + skin, 1e-4);
  EXPECT_NEAR(box.lowerBound.y, -5 - skin, 1e-4);
  EXPECT_NEAR(box.upperBound.y, -2 + skin, 1e-4);  // a 2 m gap above the surface
  ASSERT_EQ(segs[0]->pooledVisuals().size(), 1u);
  // Visuals are placed in pixels at 30 per metre: 3.5 * 30 = 105. The y is that of the box's
  // middle, halfway between -5 and -2, so -3.5 * 30 = -105.
  EXPECT_NEAR(segs[0]->pooledVisuals()[0]->x(), 105, 1e-3);
  EXPECT_NEAR(segs[0]->pooledVisuals()[0]->y(), -105, 1e-3);
  wall.dispose();
  segs[0]->dispose();
}

// The walls of the server's item catalogue on the parts that place them: a
// rail beside the road, never a slab across it. The car drives about a metre
// off the surface; no wall may hold such a point of any other segment.
TEST_F(GadgetFixture, TheServersWallsLeaveTheRoadOfTheGravityPartsOpen) {
  std::ifstream in(std::string(KESTRUN_SERVER_SEED_DIR) + "/items.json");
  ASSERT_TRUE(in.good());
  // Stays empty when the catalogue has no wall, which a plain number could not tell apart from a
  // value of 0.
  std::optional<double> value;
  for (const auto& it : nlohmann::json::parse(in))
    if (it.value("tid", "") == "wall") value = it.at("value").get<double>();
  ASSERT_TRUE(value);
  installGadgetCatalogue(*value);
  for (const char* part : {"part11", "part19"}) {
    SCOPED_TRACE(part);
    const auto& segments = build({part});
    std::vector<std::pair<int, b2Body*>> walls;
    for (const auto& s : segments)
      for (const BodyHandle& b : s->managedBodys())
        if (ctx()->firstFixture(b.body)->GetFilterData().categoryBits == PhysicsContext::DEBRIS_CATEGORY_BIT)
          walls.push_back({s->sIndex(), b.body});
    // Without a wall the loops below would pass having tested nothing.
    ASSERT_FALSE(walls.empty());
    int blocked = 0;
    for (int i = 0; i < track->detailSegmentCount(); ++i) {
      const auto frame = GadgetGeometry::chordFrame(*track, i);
      // The points lie on the side of the road where a negative value puts the wall, below, at and
      // above the car's height. Each segment is probed, the one carrying the wall included.
      for (double off : {0.5, 1.0, 1.5}) {
        const b2Vec2 p(static_cast<float>(frame.c.x - frame.n.x * off),
                       static_cast<float>(frame.c.y - frame.n.y * off));
        for (const auto& [at, body] : walls)
          if (ctx()->firstFixture(body)->TestPoint(p)) {
            ++blocked;
            ADD_FAILURE() << "the wall on segment " << at << " stands on the road of segment " << i;
          }
      }
    }
    EXPECT_EQ(blocked, 0);
    // The next part is built into a new physics world, so this construction has to go before the
    // physics stops.
    construction->dispose();
    construction.reset();
    ctx()->stopPhysics();
  }
}
