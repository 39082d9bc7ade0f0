#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <numbers>

#include "core/grid3d/Grid3D.h"
#include "core/utils/TrackData.h"
#include "factory/DevTrackPartFactory.h"
#include "factory/RaceTrackTextureFactory.h"
#include "helper/TrackGrid.h"
#include "model/StaticModelCatalogue.h"
#include "ModelFixtures.h"

using json = nlohmann::json;

namespace {
BuildableTrackPart::Catalogue fixtureParts() {
  return BuildableTrackPart::readCatalogue(loadModelFixture("trackparts.json"));
}

// A part with the given vertices (pairs of x, y).
std::shared_ptr<BuildableTrackPart> partOf(const std::vector<std::pair<double, double>>& points, int tier = 1) {
  json verts = json::array();
  for (auto [x, y] : points) verts.push_back({{"x", x}, {"y", y}});
  return std::make_shared<BuildableTrackPart>(json{{"id", "custom"},
                                                   {"verts", verts},
                                                   {"tier", tier},
                                                   {"orboffset", {{"x", 0}, {"y", 0}}},
                                                   {"triggeroffset", {{"x", 0}, {"y", 0}}}});
}
}  // namespace

// flat12 (tier 1, 12 verts), an unknown id, rise18 (tier 4, 18 verts), drop12 (tier 2, 12 verts).
class TrackDataFixture : public ::testing::Test {
 protected:
  BuildableTrackPart::Catalogue parts = fixtureParts();
  TrackData track{6, {"flat12", "missing", "rise18", "drop12"}, parts};
};

TEST_F(TrackDataFixture, ChainsSkipsUnknownAndNormalises) {
  ASSERT_EQ(track.segments().size(), 3u);
  const auto& flat = track.segments()[0]->verts();
  const auto& rise = track.segments()[1]->verts();
  const auto& drop = track.segments()[2]->verts();
  // The lowest point (rise's last vertex, 4.25 above the start) is y 0 now.
  EXPECT_EQ(flat.front(), (Vec2{0, 4.25}));
  EXPECT_EQ(flat.back(), (Vec2{11, 4.25}));
  EXPECT_EQ(rise.front(), (Vec2{12, 4.25}));  // x int(11 + 1), same height
  EXPECT_EQ(rise.back(), (Vec2{20.5, 0}));
  EXPECT_EQ(drop.front(), (Vec2{21, 0}));  // x int(20.5 + 1), continues at rise's end height
  EXPECT_EQ(drop.back(), (Vec2{26.5, 5.5}));
  // The catalogue entries keep their own coordinates.
  EXPECT_EQ(parts.at("rise18")->verts().front(), (Vec2{0, 0}));

  // Placements, trigger and orb indices shifted by the parts before (2, then 2 + 3).
  ASSERT_EQ(track.gadgetData().size(), 3u);
  EXPECT_EQ(track.gadgetData()[0]->indexPosition(), 1);
  EXPECT_EQ(track.gadgetData()[1]->indexPosition(), 4);
  EXPECT_EQ(track.segments()[1]->triggerIndex(), 3);
  EXPECT_EQ(track.segments()[1]->orbIndex(), 4);
  EXPECT_EQ(track.segments()[2]->triggerIndex(), 5);
  EXPECT_EQ(track.getGadgetCount(), 3);
  EXPECT_EQ(track.getGadgetCount("gadgetcoinssmall"), 2);
  EXPECT_EQ(track.getGadgetDataForIndex(4)->id(), "gadgetaccellerationsmall");  // first of two on 4
  EXPECT_EQ(track.getGadgetDataForIndex(0), nullptr);
  EXPECT_DOUBLE_EQ(track.getTimeForSegments(), 19);
}

TEST_F(TrackDataFixture, DetailSegmentsShareVertices) {
  // 42 vertices: int(42 / 6 - 1) = 6 segments of 7.
  ASSERT_EQ(track.detailVertSegments().size(), 6u);
  for (const auto& s : track.detailVertSegments()) {
    ASSERT_EQ(s.detailVerts.size(), 7u);
    EXPECT_EQ(s.first, s.detailVerts.front());
    EXPECT_EQ(s.last, s.detailVerts.back());
  }
  EXPECT_EQ(track.detailVertSegments()[0].last, track.detailVertSegments()[1].first);
  // Segment 2 starts at the first vertex of the rise copy: the same object.
  EXPECT_EQ(track.getVertForIndex(2), &track.segments()[1]->verts()[0]);
  EXPECT_EQ(track.getDetailVertsForIndex(5)[6], &track.segments()[2]->verts()[6]);
  EXPECT_TRUE(track.getDetailVertsForIndex(6).empty());
  EXPECT_EQ(track.getVertForIndex(-1), nullptr);
  // Bounds cover only the vertices in segments (up to drop's seventh vertex).
  EXPECT_EQ(track.min(), (Vec2{0, 0}));
  EXPECT_EQ(track.max(), (Vec2{24, 4.25}));
}

TEST_F(TrackDataFixture, PositionsAndRotations) {
  EXPECT_EQ(track.getCarStartPosition(), (Vec2{3, 1.25}));
  EXPECT_EQ(track.getCarHeadstartPosition(), (Vec2{9, 1.25}));
  EXPECT_EQ(track.getCenterPointForIndex(0), (Vec2{3.5, 4.25}));
  EXPECT_DOUBLE_EQ(track.getRotationForIndex(0), 3 * std::numbers::pi / 2);
  EXPECT_LT(track.getRotationForIndex(3), 3 * std::numbers::pi / 2);  // rising
  EXPECT_GT(track.getRotationForIndex(5), 3 * std::numbers::pi / 2);  // falling
  EXPECT_EQ(*track.getCenterVertForSegmentIndex(0), (Vec2{6, 4.25}));
  EXPECT_EQ(*track.getCenterVertForSegmentIndex(1), (Vec2{16.5, 2}));
  EXPECT_EQ(track.getCenterVertForSegmentIndex(-1), nullptr);
  EXPECT_EQ(track.getCenterVertForSegmentIndex(3), nullptr);
  EXPECT_EQ(track.getIndexForX(13), 2);
  EXPECT_EQ(track.getIndexForX(-4), 0);
}

TEST_F(TrackDataFixture, SurfaceTypesByBandAndTier) {
  const char* expected[] = {"street", "street", "prem", "prem", "prem", "ice"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(track.getVertType(i), expected[i]) << i;
}

TEST_F(TrackDataFixture, NearestVertexAndHeightQueries) {
  EXPECT_DOUBLE_EQ(track.getYTrackPosition({3, 0}), 4.25);
  EXPECT_DOUBLE_EQ(track.getYTrackPosition({12.1, 4.0}), 4.25);
  EXPECT_NEAR(track.getDistanceFromTrack({12.1, 4.0}), std::sqrt(0.01 + 0.0625), 1e-12);
  EXPECT_DOUBLE_EQ(track.getDistanceFromTrack({26, 3}), 2);  // (24, 3), three columns away
  // Far right and below: the clamped window holds only an empty column.
  EXPECT_EQ(track.getDistanceFromTrack({100, 100}), 15);
  EXPECT_EQ(track.getYTrackPosition({100, 100}), 0);
  EXPECT_DOUBLE_EQ(track.getAverageYTrackPositionForX(1), 4.25);
  EXPECT_EQ(track.getAverageYTrackPositionForX(27), 0);
}

TEST(TrackData, CatalogueInterfaceAndEdgeCases) {
  StaticModelCatalogue catalogue;
  catalogue.buildableTrackParts = fixtureParts();
  TrackData viaInterface(6, {"missing", "flat12", "missing"}, &catalogue);
  ASSERT_EQ(viaInterface.segments().size(), 1u);
  EXPECT_EQ(viaInterface.detailVertSegments().size(), 1u);  // 12 vertices: one segment
  EXPECT_EQ(viaInterface.getVertType(0), "street");

  TrackData empty(6, {"missing"}, &catalogue);
  EXPECT_TRUE(empty.detailVertSegments().empty());
  EXPECT_EQ(empty.getDistanceFromTrack({1, 1}), 15);
  EXPECT_EQ(empty.getYTrackPosition({1, 1}), 0);
  EXPECT_EQ(empty.getTimeForSegments(), 0);
  EXPECT_EQ(empty.getVertForIndex(0), nullptr);
  TrackData none(6, {"flat12"}, nullptr);
  EXPECT_TRUE(none.segments().empty());

  // 60 vertices of one part: 9 segments; the last 5 vertices belong to none.
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < 60; ++i) pts.push_back({i, 10});
  BuildableTrackPart::Catalogue one{{"p60", partOf(pts)}};
  TrackData sixty(6, {"p60"}, one);
  EXPECT_EQ(sixty.detailVertSegments().size(), 9u);
  EXPECT_EQ(sixty.detailVertSegments().back().last, &sixty.segments()[0]->verts()[54]);
  EXPECT_EQ(sixty.getCarStartPosition(), (Vec2{3, -3}));  // flat at height 0 after normalising
  // A tier-4 part is "prem" everywhere, whatever the position.
  BuildableTrackPart::Catalogue premium{{"p60", partOf(pts, 4)}};
  TrackData prem(6, {"p60"}, premium);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(prem.getVertType(i), "prem");
  sixty.dispose();
  EXPECT_TRUE(sixty.segments().empty());
}

TEST(RaceTrackTextureFactory, PositionBands) {
  auto keys = [](int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(RaceTrackTextureFactory::getTextureKeyForSegmentPosition(i, n));
    return out;
  };
  EXPECT_EQ(keys(10), (std::vector<std::string>{"street", "street", "street", "grass", "grass", "dirt", "dirt", "snow",
                                                "snow", "ice"}));
  EXPECT_EQ(keys(5), (std::vector<std::string>{"street", "street", "grass", "dirt", "snow"}));
  EXPECT_EQ(keys(7), (std::vector<std::string>{"street", "street", "grass", "dirt", "dirt", "snow", "ice"}));
  EXPECT_EQ(RaceTrackTextureFactory::getTextureKeyForSegmentPosition(0, 0), "ice");
  EXPECT_EQ(RaceTrackTextureFactory::getTextureKeyForSegmentPosition(3, 0), "ice");
  EXPECT_EQ(RaceTrackTextureFactory::getTextureKeyForSegmentPosition(0, 1), "street");
  EXPECT_EQ(RaceTrackTextureFactory::getTextureKeyForSegmentPosition(1, 1), "ice");
  BuildableTrackPart tier3;
  tier3.setTier(3);
  EXPECT_FALSE(RaceTrackTextureFactory::getTextureKeyForBuildableTrackPart(tier3).has_value());
  tier3.setTier(4);
  EXPECT_EQ(RaceTrackTextureFactory::getTextureKeyForBuildableTrackPart(tier3), "prem");
}

TEST(TrackGrid, SizesTiesAndClamping) {
  // 18 vertices; the two detail segments end at x 10 (span exactly 10): 3 columns.
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < 18; ++i) pts.push_back({i * 10.0 / 12.0, 0});
  pts[12] = {10, 0};
  BuildableTrackPart::Catalogue c{{"p", partOf(pts)}};
  TrackData t(6, {"p"}, c);
  ASSERT_EQ(t.detailVertSegments().size(), 2u);
  TrackGrid grid(t.min(), t.max(), t.detailVertSegments());
  EXPECT_EQ(t.max().x - t.min().x, 10);
  EXPECT_EQ(grid.sizeX(), 3);

  // Two vertices at equal distance in different columns: the lower column wins.
  BuildableTrackPart::Catalogue c2{
      {"p",
       partOf({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4.5, 0}, {5.5, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}})}};
  TrackData t2(6, {"p"}, c2);
  TrackGrid g2(t2.min(), t2.max(), t2.detailVertSegments());
  const TrackGridResult& r = g2.getNextVert({5, 1});
  ASSERT_TRUE(r.vert.has_value());
  EXPECT_EQ(*r.vert, (Vec2{4.5, 0}));  // column 0 before column 1 at the same distance
  EXPECT_DOUBLE_EQ(r.distance, 1.25);
  // The result vertex is a copy.
  EXPECT_EQ(t2.segments()[0]->verts()[5], (Vec2{4.5, 0}));

  Grid3D<int> g(3, 4);
  g.setData(0, 3, 7);
  EXPECT_EQ(g.getDataSafe(-5, 99), 7);
  EXPECT_EQ(g.sizeX(), 3);
  EXPECT_EQ(g.sizeY(), 4);
}

namespace {
// The grid as first described: every cell of the bounds, searched through the
// clamped 7 x 7 window cell by cell; kept here to check the stored grid
// against on small tracks.
struct ReferenceGrid {
  int sizeX, sizeY;
  Vec2 offset;
  std::map<std::pair<int, int>, std::vector<Vec2>> cells;
  static int index(double v, double o) { return static_cast<int>(std::trunc((v - o) / TrackGrid::GRID_SIZE)); }
  explicit ReferenceGrid(const TrackData& t)
      : sizeX(static_cast<int>(std::ceil((t.max().x - t.min().x) / 5)) + 1),
        sizeY(static_cast<int>(std::ceil((t.max().y - t.min().y) / 5)) + 1),
        offset(t.min()) {
    for (const auto& s : t.detailVertSegments())
      for (const Vec2* v : s.detailVerts) cells[{index(v->x, offset.x), index(v->y, offset.y)}].push_back(*v);
  }
  std::optional<Vec2> nearest(const Vec2& p) const {
    const int c = index(p.x, offset.x), r = index(p.y, offset.y);
    double best = std::numeric_limits<double>::max();
    std::optional<Vec2> found;
    for (int i = c - 3; i <= c + 3; ++i)
      for (int j = r - 3; j <= r + 3; ++j) {
        auto it = cells.find({std::clamp(i, 0, sizeX - 1), std::clamp(j, 0, sizeY - 1)});
        if (it == cells.end()) continue;
        for (const Vec2& v : it->second) {
          const double d = (v.x - p.x) * (v.x - p.x) + (v.y - p.y) * (v.y - p.y);
          if (d < best) best = d, found = v;
        }
      }
    return found;
  }
  double average(double x) const {
    const int column = std::clamp(index(x, offset.x), 0, sizeX - 1);
    double sum = 0;
    int count = 0;
    for (int j = 0; j < sizeY; ++j) {
      auto it = cells.find({column, j});
      if (it == cells.end()) continue;
      for (const Vec2& v : it->second) sum += v.y, ++count;
    }
    return sum / std::max(count, 1);
  }
};
}  // namespace

// On a track that climbs, falls and loops, the stored grid answers every
// query exactly as the full grid of the bounds would, inside and outside them.
TEST(TrackGrid, AnswersAsTheFullGridOfTheBounds) {
  BuildableTrackPart::Catalogue parts = BuildableTrackPart::readCatalogue(DevTrackPartFactory::buildCatalogue());
  TrackData track(6, {"part1", "part6", "part7", "part17", "part19"}, parts);
  TrackGrid grid(track.min(), track.max(), track.detailVertSegments());
  ReferenceGrid reference(track);
  EXPECT_EQ(grid.sizeX(), reference.sizeX);
  EXPECT_EQ(grid.sizeY(), reference.sizeY);
  int found = 0;
  for (double x = -40; x < track.max().x + 40; x += 1.7) {
    for (double y = -40; y < track.max().y + 40; y += 2.3) {
      const std::optional<Vec2> expected = reference.nearest({x, y});
      const TrackGridResult& r = grid.getNextVert({x, y});
      ASSERT_EQ(r.vert, expected) << x << ", " << y;
      found += expected.has_value();
    }
    ASSERT_DOUBLE_EQ(grid.getAverageYForX(x), reference.average(x)) << x;
  }
  EXPECT_GT(found, 1000);
}

// One vertex far off the line stretches the bounds over a huge area, but the
// grid keeps only the cells the track runs through; disposing frees them.
TEST(TrackGrid, MemoryFollowsTheTrackNotItsBoundsAndDisposeFreesIt) {
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < 60; ++i) pts.push_back({i, 0});
  pts[20] = {1e14, 0};
  pts[40] = {40, -886242};
  BuildableTrackPart::Catalogue c{{"p", partOf(pts)}};
  TrackData track(6, {"p"}, c);
  TrackGrid grid(track.min(), track.max(), track.detailVertSegments());
  EXPECT_EQ(grid.sizeX(), 1000000);  // the bounds are huge ...
  EXPECT_GT(grid.sizeY(), 170000);
  EXPECT_LE(grid.cellCount(), 60u);    // ... the cells are not
  EXPECT_EQ(grid.vertexCount(), 63u);  // 9 segments of 7, shared ends entered twice
  EXPECT_LT(grid.memoryBytes(), 4096u);
  EXPECT_TRUE(grid.getNextVert({30, 886242}).vert.has_value());

  grid.dispose();
  EXPECT_EQ(grid.cellCount(), 0u);
  EXPECT_EQ(grid.vertexCount(), 0u);
  EXPECT_EQ(grid.memoryBytes(), 0u);
  EXPECT_FALSE(grid.getNextVert({30, 886242}).vert.has_value());
  EXPECT_EQ(grid.getAverageYForX(30), 0);

  Grid3D<std::vector<int>> cells(4, 4);
  cells.getData(1, 1).push_back(3);
  cells.dispose();
  EXPECT_TRUE(cells.isDisposed());
  EXPECT_TRUE(cells.getDataSafe(1, 1).empty());
}
