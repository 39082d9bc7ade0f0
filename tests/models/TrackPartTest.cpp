/*
 * Checks how track parts, their gadgets and the segment types are read from JSON, written back,
 * copied with an offset and refused when malformed. Most part tests go through readCatalogue,
 * which turns a reply into a map from id to part; the others build a part directly to reach
 * defaults that the fixture does not show. Missing values matter throughout: reals become NaN,
 * while counts and times get a fixed default. The last test swaps the process-wide log sink to see
 * the refusals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/BuildableTrackPart.h"
#include "model/TrackSegmentDefinition.h"
#include "platform/log/Log.h"
#include "ModelFixtures.h"

using json = nlohmann::json;

// Compares two parts field by field, so that a failure names the field that differs. NaN never
// equals itself, so both parts need real values for friction, density and trackvalue.
static void expectSamePart(const BuildableTrackPart& a, const BuildableTrackPart& b) {
  EXPECT_EQ(a.id(), b.id());
  EXPECT_EQ(a.availableatlevel(), b.availableatlevel());
  EXPECT_EQ(a.clientversion(), b.clientversion());
  EXPECT_EQ(a.invisible(), b.invisible());
  EXPECT_EQ(a.friction(), b.friction());
  EXPECT_EQ(a.density(), b.density());
  EXPECT_EQ(a.trackvalue(), b.trackvalue());
  EXPECT_EQ(a.cost(), b.cost());
  EXPECT_EQ(a.timetofinishsec(), b.timetofinishsec());
  EXPECT_EQ(a.group(), b.group());
  EXPECT_EQ(a.groupPriority(), b.groupPriority());
  EXPECT_EQ(a.maxAmount(), b.maxAmount());
  EXPECT_EQ(a.triggerIndex(), b.triggerIndex());
  EXPECT_EQ(a.orbIndex(), b.orbIndex());
  EXPECT_EQ(a.orboffset(), b.orboffset());
  EXPECT_EQ(a.triggeroffset(), b.triggeroffset());
  // ASSERT leaves only this helper, not the calling test. It keeps the loop below from indexing
  // past the shorter list.
  ASSERT_EQ(a.gadgets().size(), b.gadgets().size());
  for (size_t i = 0; i < a.gadgets().size(); ++i) {
    EXPECT_EQ(a.gadgets()[i].id(), b.gadgets()[i].id());
    EXPECT_EQ(a.gadgets()[i].indexPosition(), b.gadgets()[i].indexPosition());
  }
  EXPECT_EQ(a.verts(), b.verts());
  EXPECT_EQ(a.tier(), b.tier());
}

TEST(BuildableTrackPart, ReadsCatalogueAndRoundTrips) {
  auto catalogue = BuildableTrackPart::readCatalogue(loadModelFixture("trackparts.json"));
  ASSERT_EQ(catalogue.size(), 3u);
  const auto& p = *catalogue.at("flat12");
  EXPECT_EQ(p.availableatlevel(), 1);
  EXPECT_EQ(p.clientversion(), 2);
  EXPECT_DOUBLE_EQ(p.trackvalue(), 120.5);
  EXPECT_EQ(p.cost(), Resources(300, 0, 0));
  EXPECT_EQ(p.timetofinishsec(), 7);
  EXPECT_EQ(p.groupPriority(), 3);
  EXPECT_EQ(p.maxAmount(), 2);
  EXPECT_EQ(p.orboffset(), (Vec2{1.5, -2}));
  EXPECT_EQ(p.triggeroffset(), (Vec2{0.5, -1}));
  ASSERT_EQ(p.gadgets().size(), 1u);
  EXPECT_EQ(p.gadgets()[0].id(), "gadgetcoinssmall");
  EXPECT_EQ(p.verts().size(), 12u);
  EXPECT_EQ(p.tier(), 1);

  for (const auto& [id, part] : catalogue) {
    // Through text, as a stored catalogue file would go.
    BuildableTrackPart again(json::parse(part->getAsObject().dump()));
    expectSamePart(*part, again);
  }
}

TEST(BuildableTrackPart, DefaultsForMissingAndZero) {
  auto catalogue = BuildableTrackPart::readCatalogue(loadModelFixture("trackparts.json"));
  const auto& rise = *catalogue.at("rise18");
  // A missing amount and an amount of 0 both read as NO_LIMIT. A default-constructed part has not
  // been through the reader and keeps a plain 0, as the end of this test shows.
  EXPECT_EQ(rise.maxAmount(), BuildableTrackPart::NO_LIMIT);                     // missing
  EXPECT_EQ(catalogue.at("drop12")->maxAmount(), BuildableTrackPart::NO_LIMIT);  // 0
  EXPECT_EQ(catalogue.at("drop12")->timetofinishsec(), 0);                       // missing
  EXPECT_EQ(rise.cost(), Resources(0, 0, 5));
  EXPECT_FALSE(rise.invisible());

  // An explicit null is treated like a missing key: NaN for a real, 0 for the time.
  BuildableTrackPart bare(json::parse(R"({"timetofinishsec": null, "friction": null})"));
  EXPECT_FALSE(bare.id().has_value());
  EXPECT_TRUE(std::isnan(bare.friction()));
  EXPECT_TRUE(std::isnan(bare.density()));
  EXPECT_EQ(bare.timetofinishsec(), 0);
  EXPECT_EQ(bare.getLengthInIndex(6), 0);
  EXPECT_EQ(bare.orboffset(), (Vec2{0, 0}));

  // An empty part written out gives valid JSON: unset reals become null.
  BuildableTrackPart empty;
  EXPECT_EQ(empty.maxAmount(), 0);
  std::string text = empty.getAsObject().dump();
  ASSERT_TRUE(json::accept(text));
  EXPECT_TRUE(json::parse(text)["friction"].is_null());
  // The null reads back as NaN, so an unset real survives writing and reading and does not turn
  // into 0.
  BuildableTrackPart back(json::parse(text));
  EXPECT_TRUE(std::isnan(back.friction()));
}

TEST(BuildableTrackPart, LengthInIndex) {
  // Builds a part with n vertices one unit apart on a flat line; only their number matters here.
  auto make = [](int n) {
    json verts = json::array();
    for (int i = 0; i < n; ++i) verts.push_back({{"x", i}, {"y", 0}});
    return BuildableTrackPart(
        json{{"verts", verts}, {"orboffset", {{"x", 0}, {"y", 0}}}, {"triggeroffset", {{"x", 0}, {"y", 0}}}});
  };
  // The length is the vertex count divided by 6 and cut to a whole number: 54 / 6 = 9, 55 / 6 =
  // 9.17 gives 9, and 5 / 6 gives 0.
  EXPECT_EQ(make(54).getLengthInIndex(6), 9);
  EXPECT_EQ(make(55).getLengthInIndex(6), 9);
  EXPECT_EQ(make(5).getLengthInIndex(6), 0);
}

TEST(BuildableTrackPart, CloneWithOffsetLeavesOriginal) {
  json src = json::parse(R"({"id": "p", "verts": [{"x": 0, "y": 0}, {"x": 1, "y": 0.5}],
      "gadgets": [{"tid": "g", "indpos": 4}], "orbindex": 7, "triggerindex": 3,
      "orboffset": {"x": 0, "y": 0}, "triggeroffset": {"x": 0, "y": 0}})");
  BuildableTrackPart part(src);
  part.setOrbIndex(99);  // setter changes are not carried into the copy
  // The first argument shifts the index values, the other two move the vertices. Gadget 4 becomes
  // 14 and trigger 3 becomes 13, while (1, 0.5) moves to (13, -2). The orb index is 7 + 10 = 17
  // and not 109, because the copy starts from the JSON the part was read from.
  auto copy = part.getCloneWithVertOffset(10, 12, -2.5);
  EXPECT_EQ(copy->verts()[0], (Vec2{12, -2.5}));
  EXPECT_EQ(copy->verts()[1], (Vec2{13, -2}));
  EXPECT_EQ(copy->gadgets()[0].indexPosition(), 14);
  EXPECT_EQ(copy->orbIndex(), 17);
  EXPECT_EQ(copy->triggerIndex(), 13);
  EXPECT_EQ(part.verts()[0], (Vec2{0, 0}));
  EXPECT_EQ(part.gadgets()[0].indexPosition(), 4);
  EXPECT_EQ(part.triggerIndex(), 3);

  // A part assembled through setters clones from its written form.
  BuildableTrackPart built;
  built.setId("gen");
  built.setVerts({{0, 0}, {1, 1}});
  built.setGadgets({GadgetData("g", 1)});
  auto c2 = built.getCloneWithVertOffset(2, 3, 1);
  EXPECT_EQ(c2->id(), "gen");
  EXPECT_EQ(c2->verts()[1], (Vec2{4, 2}));
  EXPECT_EQ(c2->gadgets()[0].indexPosition(), 3);
}

TEST(BuildableTrackPart, DevelopmentFileFormAndDuplicates) {
  // The list may also sit one level deeper, under "parts"; the reader takes both forms.
  json file = {{"parts", loadModelFixture("trackparts.json")}};
  // A fourth entry that repeats an id. The catalogue stays at three parts, and the last tier read,
  // 3, replaces the 1 from the fixture.
  file["parts"]["partlist"].push_back(
      json::parse(R"({"id": "flat12", "tier": 3, "orboffset": {"x": 0, "y": 0}, "triggeroffset": {"x": 0, "y": 0}})"));
  auto catalogue = BuildableTrackPart::readCatalogue(file);
  ASSERT_EQ(catalogue.size(), 3u);
  EXPECT_EQ(catalogue.at("flat12")->tier(), 3);  // the later entry replaced the earlier
  EXPECT_TRUE(BuildableTrackPart::readCatalogue(json::object()).empty());
}

TEST(GadgetData, ReadWrite) {
  GadgetData g(json::parse(R"({"tid": "wall", "indpos": 3.8})"));
  EXPECT_EQ(g.id(), "wall");
  // A fractional index is cut, not rounded: 3.8 becomes 3, and it is written back as the whole
  // number 3.
  EXPECT_EQ(g.indexPosition(), 3);
  EXPECT_EQ(g.getAsObject(), json::parse(R"({"tid": "wall", "indpos": 3})"));
  EXPECT_EQ(GadgetData(json::object()).indexPosition(), 0);
}

TEST(TrackSegmentDefinition, ReadsListAndIgnoresOtherKeys) {
  auto types = TrackSegmentDefinition::readList(loadModelFixture("tracktypes.json"));
  ASSERT_EQ(types.size(), 6u);
  EXPECT_EQ(types[0]->type(), "street");
  EXPECT_EQ(types[0]->friction(), 1);
  EXPECT_DOUBLE_EQ(types[0]->restitution(), 0.1);
  EXPECT_EQ(types[0]->untilheight(), 100);
  EXPECT_EQ(types[0]->tile(), "street_tile");
  EXPECT_EQ(types[0]->tiletop(), "street_top");
  EXPECT_EQ(types[0]->minclientversion(), 1);
  EXPECT_EQ(types[5]->type(), "prem");

  TrackSegmentDefinition partial(json::parse(R"({"type": "ice"})"));
  EXPECT_TRUE(std::isnan(partial.friction()));
  EXPECT_FALSE(partial.tile().has_value());
}

namespace {
// The vertices of a plain 30 m straight with one vertex replaced.
json partWithVertex(const std::string& id, int index, double x, double y) {
  json verts = json::array();
  for (int i = 0; i < 30; ++i) verts.push_back({{"x", i}, {"y", 0}});
  verts[static_cast<size_t>(index)] = {{"x", x}, {"y", y}};
  return {{"id", id}, {"verts", verts}, {"orboffset", {{"x", 0}, {"y", -8}}}, {"triggeroffset", {{"x", 0}, {"y", 0}}}};
}
}  // namespace

// Shapes no real part can have are refused when the catalogue is read, each
// with a log line naming the part; the sound parts of the same reply stay.
TEST(BuildableTrackPart, CatalogueRefusesPartsNoRealPartCanHave) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Two bad vertices in one part, at 10 and at 20. The check below still expects a single log line
  // for it.
  json farX = partWithVertex("farx", 10, 1e14, 0);
  farX["verts"][20] = {{"x", 20}, {"y", 300}};
  json tooMany = partWithVertex("many", 0, 0, 0);
  // Each added vertex continues the straight in steps of 1, so only the total of 2100 can be the
  // reason for refusal.
  for (int i = 30; i < 2100; ++i) tooMany["verts"].push_back({{"x", i}, {"y", 0}});
  json farOrb = partWithVertex("orb", 0, 0, 0);
  farOrb["orboffset"] = {{"x", 0}, {"y", -1e9}};
  json nanTrigger = partWithVertex("trig", 0, 0, 0);
  // The NaN has to reach the reader in memory. Going through text would turn it into null.
  nanTrigger["triggeroffset"] = {{"x", nan}, {"y", 0}};
  // Vertex 5 is put at (4, 0), where vertex 4 already lies, so the piece between them has no
  // length.
  json stacked = partWithVertex("stacked", 5, 4, 0);  // two vertices on one spot

  json list = json::array({partWithVertex("sound", 0, 0, 0), farX, partWithVertex("deep", 15, 15, -886242),
                           partWithVertex("infinite", 3, inf, 0), partWithVertex("nan", 3, 3, nan),
                           partWithVertex("jump", 29, 29, 40), tooMany, farOrb, nanTrigger, stacked});
  std::vector<std::string> lines;
  // The sink writes into the local vector by reference, so it must be replaced before the vector
  // goes out of scope.
  platform::setLogSink([&](platform::LogLevel, std::string_view text) { lines.emplace_back(text); });
  auto catalogue = BuildableTrackPart::readCatalogue(json{{"partlist", list}});
  platform::setLogSink({});

  ASSERT_EQ(catalogue.size(), 1u);
  EXPECT_TRUE(catalogue.count("sound"));
  for (const char* id : {"farx", "deep", "infinite", "nan", "jump", "many", "orb", "trig", "stacked"}) {
    // The prefix includes the whole id and the word after it, so a line about another part cannot
    // be counted for this one.
    const std::string prefix = std::string("BuildableTrackPart ") + id + " refused: ";
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.find(prefix) != std::string::npos; }),
              1)
        << id;
  }
}
