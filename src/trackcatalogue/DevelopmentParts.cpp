/*
 * Builds the development track parts as JSON records. Each getter lays an outline into a fresh
 * PartShape through shorthands that count in detail segments, then passes it to record() with a
 * positional PartMeta and the gadget placements. Each primitive continues from the last vertex
 * laid, so the recipe calls must stay in travel order. Trigger, orb and gadget indices are plain
 * segment numbers kept in step with the recipe by hand: adding a segment near the start shifts
 * what all later indices point at. partList() runs the getters anew on each call and fixes the
 * catalogue order.
 */
#include "DevelopmentParts.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "PartShape.h"

using json = nlohmann::json;

namespace trackcatalogue {

namespace {

constexpr double PI = 3.14159265358979323846;

struct Vec {
  double x = 0, y = 0;  // metres, y down
};

// The getters fill this by position, so two swapped ints still compile. For part1, {1, 0, 0, 5,
// 1000, 1, 1, 9, 50, 20, ...} after the id reads as tier 1, level 0, client version 0, at most 5,
// price 1000, group 1, priority 1, 9 seconds, track value 50 and trigger segment 20.
struct PartMeta {
  const char* id;
  int tier, availableAtLevel, clientVersion, maxAmount;
  double price;  // currencyA for tiers 1 to 3, premium for tier 4
  int group, groupPriority;
  double timeToFinish;  // seconds added to a race's time limit
  double trackValue;
  int triggerIndex;  // detail segment of the trigger orb
  Vec triggerOffset;
  int orbIndex;  // detail segment of the resource building
  Vec orbOffset;
};

using Placements = std::vector<std::pair<const char*, std::vector<int>>>;

// A whole number goes out as an integer, as the catalogue always wrote them.
json number(double value) {
  // 1000.0 becomes 1000 while 10.5 stays a double. The size limit keeps the cast within long long;
  // infinity and NaN fail the test and stay doubles too.
  if (std::trunc(value) == value && std::abs(value) < 1e15) return static_cast<long long>(value);
  return value;
}

json point(const Vec& v) { return json{{"x", number(v.x)}, {"y", number(v.y)}}; }

// Joins the three inputs into one catalogue record. Fields that are the same for all parts
// (invisible, friction, density, currencyB) are written here as constants, so a part that needs
// its own value needs a new PartMeta member.
json record(const PartMeta& m, const PartShape& shape, const Placements& placements) {
  json verts = json::array();
  // Vertices skip number(), so even the origin's 0 stays a floating-point value in the JSON.
  for (const Vertex& v : shape.verts()) verts.push_back(json{{"x", v.x}, {"y", v.y}});
  json gadgets = json::array();
  // Flattens each (tid, indices) pair into one object per index, in list order. A tid may appear
  // in several pairs, as gadgetcoinssmall does in part2, which a map keyed by tid could not hold.
  for (const auto& [tid, indices] : placements)
    for (int index : indices) gadgets.push_back(json{{"tid", tid}, {"indpos", index}});
  // The single price lands in exactly one currency: part18 (tier 4, price 200) costs premium 200
  // and currencyA 0, part1 costs currencyA 1000 and premium 0.
  const bool premium = m.tier == 4;
  return json{{"id", m.id},
              {"availableatlevel", m.availableAtLevel},
              {"clientversion", m.clientVersion},
              {"invisible", false},
              {"friction", 2},
              {"density", 1},
              {"trackvalue", number(m.trackValue)},
              {"cost", json{{"currencyA", number(premium ? 0 : m.price)},
                            {"currencyB", 0},
                            {"premium", number(premium ? m.price : 0)}}},
              {"timetofinishsec", number(m.timeToFinish)},
              {"group", m.group},
              {"grouppriority", m.groupPriority},
              {"triggerindex", m.triggerIndex},
              {"orbindex", m.orbIndex},
              {"orboffset", point(m.orbOffset)},
              {"triggeroffset", point(m.triggerOffset)},
              {"maxamount", m.maxAmount},
              {"gadgets", std::move(gadgets)},
              {"verts", std::move(verts)},
              {"tier", m.tier}};
}

// Recipe shorthands: counts are in detail segments (6 vertices each).
void line(PartShape& v, double dx, double dy, int n) { v.line(dx, dy, PartShape::SEG * n); }
// With the horizontal part made absolute, headings between pi/2 and 3 pi/2 are mirrored to run
// forwards. An offset of 3 pi/4 therefore starts as a 45 degree climb, and an offset of pi starts
// level and bends downwards.
void arc(PartShape& v, int n, double range, double offset, double amp = 1) {
  v.arc(PartShape::SEG * n, range, offset, amp, true);
}
// Keeps the sign of the cosine, so the outline can run backwards; the overhangs in getGravity2()
// and getBulp() depend on it.
void signedArc(PartShape& v, int n, double range, double offset, double amp = 1) {
  v.arc(PartShape::SEG * n, range, offset, amp, false);
}
// Lays a single spike over all n segments: n = 2 gives 12 steps, 6 up and 6 down. A row of spikes
// needs repeated calls.
void spikes(PartShape& v, int n, double amp = 1) { v.spike(PartShape::SEG * n, amp); }

}  // namespace

json DevelopmentParts::getPart1() {
  PartShape v;
  line(v, 1, 0, 6);
  arc(v, 3, PI / 4, 0);
  // Takes over at the 45 degrees the arc before was turning towards and eases the climb back to
  // level.
  arc(v, 2, PI / 4, 3 * PI / 4);
  line(v, 1, 0, 7);
  arc(v, 1, PI / 4, 0);
  line(v, 1, 0, 8);
  return record({"part1", 1, 0, 0, 5, 1000, 1, 1, 9, 50, 20, {0, -1}, 22, {6, -14}}, v,
                {{"gadgetcoinssmall", {4, 5, 6, 14, 15, 16}}});
}

json DevelopmentParts::getBumpyRoad1() {
  PartShape v;
  line(v, 1, 0, 3);
  // Starts level and bends down to about 31 degrees, close to the 27 degrees of the (1, 0.5) slope
  // that follows.
  arc(v, 3, 0.175 * PI, PI);
  line(v, 1, 0.5, 7);
  // At 0.3 the flanks have a slope of 0.15, so each bump rises about 0.9 m over its first 6 steps
  // and ends at the height it began.
  for (int i = 0; i < 5; ++i) spikes(v, 2, 0.3);
  arc(v, 2, 0.175 * PI, 0);
  line(v, 1, -0.5, 7);
  line(v, 1, 0, 3);
  return record({"part2", 1, 0, 0, 5, 1000, 1, 2, 16, 50, 18, {0, 0}, 21, {0, -8}}, v,
                {{"gadgetcoinssmall", {7, 8, 9, 10}},
                 {"gadgetaccellerationsmall", {19, 20}},
                 {"gadgetcoinssmall", {26, 27, 28, 29}}});
}

json DevelopmentParts::getBridge1() {
  PartShape v;
  line(v, 1, 0, 5);
  arc(v, 1, PI / 4, 0, 2);
  line(v, 1, 0, 6);
  // Same direction as the line before, so the two form one level run of 16 segments; counted from
  // 0 it covers 6 to 21 and holds all the bridge indices.
  line(v, 1, 0, 10);
  return record({"part8", 1, 2, 0, 5, 1000, 1, 4, 9, 50, 14, {-20, 0}, 16, {0, -16}}, v,
                {{"bridgemodifier", {8, 9, 10, 11, 12, 13}}, {"gadgetcoinssmall", {17, 18, 19}}});
}

json DevelopmentParts::getJumper1() {
  PartShape v;
  line(v, 1, 0, 2);
  arc(v, 10, PI / 4, PI);
  line(v, 1, 1, 6);
  arc(v, 2, PI / 4, 7 * PI / 4);
  // Curves up towards 45 degrees, and the (1, 1) line after it drops at once, which leaves a sharp
  // lip to jump from.
  arc(v, 2, PI / 4, 0);
  line(v, 1, 1, 10);
  line(v, 1, 0, 5);
  return record({"part13", 1, 2, 0, 2, 2000, 1, 5, 9, 60, 23, {0, -12}, 29, {0, -46}}, v,
                {{"gadgetaccellerationsmall", {15, 16, 17}}, {"gadgetcoinssmall", {7, 8, 9, 30, 31, 32}}});
}

json DevelopmentParts::getBigBump() {
  PartShape v;
  line(v, 1, 0, 5);
  arc(v, 2, 3 * PI / 8, 0);
  arc(v, 10, PI / 4, PI);
  line(v, 1, 0, 10);
  return record({"part14", 1, 2, 0, 2, 3000, 1, 6, 9, 70, 8, {-2, -8}, 9, {6, -8}}, v,
                {{"gadgetcoinssmall", {10, 11, 12}}});
}

json DevelopmentParts::getSpeedingLooping() {
  PartShape v;
  // The outline is only a flat strip of 24 segments, 144 vertices; the loop exists solely as the
  // loopingmodifier placements.
  line(v, 1, 0, 24);
  return record({"part17", 1, 0, 0, 2, 3000, 1, 0, 8, 70, 10, {10.5, -16}, 17, {-16, -16}}, v,
                {{"gadgetaccellerationsmall", {2, 3, 4, 5, 6}}, {"loopingmodifier", {11, 12, 13, 14, 15, 16}}});
}

json DevelopmentParts::getHalfPipe() {
  PartShape v;
  line(v, 1, 0, 10);
  arc(v, 3, 0.45 * PI, 0);
  // The amplitude of -1 flips the vertical part: headings from 3 pi/2 to 2 pi would fall and level
  // out, but here they climb steeply and level out onto the top. The next arc uses the same flip
  // to tip from level into a fall.
  arc(v, 1, PI / 2, 3 * PI / 2, -1);
  line(v, 1, 0, 3);
  arc(v, 1, PI / 2, 0, -1);
  arc(v, 3, PI / 2, 3 * PI / 2);
  line(v, 1, 0, 10);
  return record({"part20", 1, 0, 3, 2, 4000, 1, 0, 10, 80, 10, {10.5, -16}, 17, {-16, -16}}, v,
                {{"gadgetaccellerationsmall", {6, 7}}, {"gadgetcoinssmall", {26, 27}}});
}

json DevelopmentParts::getLooping() {
  PartShape v;
  line(v, 1, 0, 24);
  return record({"part3", 2, 2, 0, 2, 8000, 2, 1, 16, 120, 10, {10.5, -16}, 15, {0, -8}}, v,
                {{"gadgetaccellerationmedium", {4, 5, 6}}, {"loopingmodifier", {11, 12, 13, 14}}});
}

json DevelopmentParts::getBumpyRoad2() {
  PartShape v;
  line(v, 1, 0, 6);
  // At full amplitude the slope is 0.5, so each of the five spikes is about 2.7 m high.
  for (int i = 0; i < 5; ++i) spikes(v, 2);
  line(v, 1, 0, 6);
  return record({"part12", 2, 5, 0, 5, 6000, 1, 2, 16, 100, 7, {0, 1}, 9, {0, -16}}, v,
                {{"gadgetcoinssmall", {4, 5, 6, 11, 12, 13, 14}}});
}

json DevelopmentParts::getDownhill1() {
  PartShape v;
  line(v, 1, 0, 2);
  arc(v, 5, PI / 4, PI);
  line(v, 1, 1, 10);
  arc(v, 5, PI / 4, 7 * PI / 4);
  line(v, 1, 0, 5);
  return record({"part4", 2, 2, 0, 3, 6000, 2, 1, 8, 100, 15, {0, -1}, 18, {0, -8}}, v,
                {{"gadgetcoinsmedium", {4, 5, 6}}});
}

json DevelopmentParts::getGravity1() {
  PartShape v;
  line(v, 1, 0, 6);
  arc(v, 3, PI / 2, 0);
  line(v, 0, -1, 6);
  // Leaves the vertical wall and levels out forwards. A signed arc with the same numbers would
  // turn backwards instead, as in getGravity2().
  arc(v, 3, PI / 2, PI / 2);
  line(v, 1, 0, 8);
  return record({"part7", 2, 3, 0, 3, 6000, 1, 3, 9, 100, 19, {0, -2}, 22, {0, -8}}, v,
                {{"gravitymodifier", {4, 9, 16, 18}}});
}

json DevelopmentParts::getHidden1() {
  PartShape v;
  line(v, 1, 0, 10);
  line(v, 1, -0.5, 6);
  line(v, 1, 0, 11);
  return record({"part9", 2, 4, 0, 5, 6000, 2, 4, 9, 100, 19, {0, -1}, 21, {0, -8}}, v,
                {{"hidemodifier", {9, 10, 11, 12, 13, 14, 15}}, {"gadgetcoinssmall", {16, 17, 18}}});
}

json DevelopmentParts::getHidden2() {
  PartShape v;
  line(v, 1, 0, 10);
  line(v, 1, 0.5, 6);
  line(v, 1, 0, 11);
  return record({"part15", 2, 4, 0, 2, 9000, 2, 4, 9, 150, 16, {-16, -8}, 18, {-8, -6}}, v,
                {{"hidemodifier", {9, 10, 11, 12, 13, 14, 15}}, {"gadgetcoinssmall", {19, 20, 21}}});
}

// Counted from 0, the second line covers segments 4 to 9 and the fourth 13 to 18, exactly the two
// runs of bridgemodifier indices. Change a count and these lists must move with it.
json DevelopmentParts::getBridge2() {
  PartShape v;
  line(v, 1, 0, 4);
  line(v, 1, 0, 6);
  line(v, 1, 0, 3);
  line(v, 1, 0.3, 6);
  line(v, 1, 0, 4);
  return record({"part10", 2, 4, 0, 5, 6000, 1, 4, 9, 100, 10, {24, 5}, 11, {0, -8}}, v,
                {{"bridgemodifier", {4, 5, 6, 7, 8, 9, 13, 14, 15, 16, 17, 18}}, {"gadgetaccellerationlarge", {1}}});
}

json DevelopmentParts::getCanyon() {
  PartShape v;
  line(v, 1, 0, 5);
  arc(v, 6, PI / 4, PI);
  line(v, 1, 1, 10);
  arc(v, 2, PI / 4, 7 * PI / 4);
  line(v, 1, 0, 5);
  arc(v, 2, 3 * PI / 8, 0);
  line(v, 0.5, -1, 6);
  line(v, 1, 0, 5);
  return record({"part21", 2, 4, 3, 5, 7000, 1, 3, 9, 120, 10, {0, 0}, 17, {0, -16}}, v,
                {{"gadgetaccellerationsmall", {6, 7}}, {"gadgetcoinssmall", {26, 27}}});
}

// Counted from 0, the single boosts at 5 and 13 sit on the last flat segment before a climb, each
// followed by a coin on the first curved one. Boosts 18 to 21 lie on the long flat run (16 to 25)
// before the final climb.
json DevelopmentParts::getHillClimb() {
  PartShape v;
  line(v, 1, 0, 6);
  arc(v, 3, PI / 4, 0);
  line(v, 1, -3, 2);
  line(v, 1, 0, 3);
  arc(v, 1, PI / 4, 0);
  line(v, 1, -3, 1);
  line(v, 1, 0, 10);
  arc(v, 2, 0.4 * PI, 0);
  line(v, 1, -2.5, 5);
  line(v, 1, 0, 3);
  return record({"part6", 3, 6, 0, 2, 15000, 1, 1, 26, 200, 10, {0, -1}, 12, {0, -16}}, v,
                {{"gadgetaccellerationlarge", {5}},
                 {"gadgetcoinssmall", {6}},
                 {"gadgetaccellerationlarge", {13}},
                 {"gadgetcoinssmall", {14}},
                 {"gadgetaccellerationlarge", {18, 19, 20, 21}}});
}

// An S-shaped climb: up a wall, backwards along an overhang, up again and forwards at the top.
// Counted from 0, wall index 31 is the one-segment vertical line between the last two arcs.
json DevelopmentParts::getGravity2() {
  PartShape v;
  line(v, 1, 0, 10);
  arc(v, 3, PI / 2, 0);
  line(v, 0, -1, 6);
  signedArc(v, 3, PI / 2, PI / 2);
  line(v, -1, 0, 6);
  signedArc(v, 3, PI / 2, PI, -1);
  line(v, 0, -1, 1);
  arc(v, 3, PI / 2, 3 * PI / 2, -1);
  line(v, 1, 0, 10);
  return record({"part11", 3, 6, 0, 2, 15000, 1, 3, 13, 200, 36, {0, -2}, 39, {0, -10}}, v,
                {{"wall", {31}}, {"gravitymodifier", {8, 13, 20, 22, 29, 32, 34}}});
}

json DevelopmentParts::getLooping2() {
  PartShape v;
  line(v, 1, 0, 28);
  return record(
      {"part16", 3, 7, 1, 2, 20000, 2, 3, 9, 300, 8, {21, -36}, 22, {-30, -38}}, v,
      {{"gadgetaccellerationmedium", {4, 5, 6}}, {"loopingmodifier", {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}}});
}

json DevelopmentParts::getSmoothbumby() {
  PartShape v;
  line(v, 1, 0, 1);
  // Each round is one hump of 8 segments: steepen, level out, tip down, level out. The falling
  // arcs undo the rising ones, so it ends at its starting height, and the coin indices repeat 8
  // apart (2, 10, 18).
  for (int i = 0; i < 3; ++i) {
    arc(v, 2, PI / 4, 0);
    arc(v, 2, PI / 4, 3 * PI / 4);
    arc(v, 2, PI / 4, PI);
    arc(v, 2, PI / 4, 7 * PI / 4);
  }
  line(v, 1, 0, 1);
  return record({"part5", 3, 5, 0, 3, 17000, 1, 3, 13, 220, 13, {0, -7}, 15, {0, -16}}, v,
                {{"gadgetcoinssmall", {2, 3, 4, 10, 11, 12, 18, 19, 20}}});
}

json DevelopmentParts::getBarrierJump() {
  PartShape v;
  line(v, 1, 0, 8);
  arc(v, 2, 3 * PI / 8, 0);
  line(v, 1, 0, 3);
  arc(v, 1, PI / 2, 0);
  line(v, 0, -1, 1);
  arc(v, 1, PI / 2, 3 * PI / 2, -1);
  line(v, 1, 0, 6);
  // No placements still gives an empty gadgets array, not null, because record() starts from
  // json::array().
  return record({"part22", 3, 12, 3, 3, 25000, 1, 3, 13, 300, 16, {0, -1}, 17, {0, -8}}, v, {});
}

json DevelopmentParts::getDoubleLooping() {
  PartShape v;
  line(v, 1, 0, 26);
  return record({"part18", 4, 5, 1, 2, 200, 4, 1, 9, 600, 23, {-70, -32}, 24, {-27, -32}}, v,
                {{"gadgetcoinsmedium", {4, 5, 6}},
                 {"loopingmodifier", {9, 10, 11, 12, 13, 14}},
                 {"gadgetcoinsmedium", {15, 16}},
                 {"loopingmodifier", {17, 18, 19, 20, 21, 22}}});
}

// Traces a bulb on a narrow neck: up, out to the left, over the top in two 13-segment arcs, then
// back in and down. The 0.05 in the two neck lines leans them slightly forwards. Counted from 0,
// the top arcs cover segments 29 to 54, which hold all the wall indices.
json DevelopmentParts::getBulp() {
  PartShape v;
  line(v, 1, 0, 8);
  arc(v, 3, PI / 2, 0);
  line(v, 0.05, -1, 6);
  signedArc(v, 6, PI / 2, PI / 2);
  signedArc(v, 6, PI / 2, PI, -1);
  arc(v, 13, PI / 2, 3 * PI / 2, -1);
  arc(v, 13, PI / 2, 0, -1);
  signedArc(v, 6, PI / 2, PI / 2, -1);
  signedArc(v, 6, PI / 2, PI);
  line(v, 0.05, 1, 6);
  arc(v, 3, PI / 2, 3 * PI / 2);
  line(v, 1, 0, 10);
  Placements placements = {{"wall", {29, 33, 37, 41, 45, 49, 53}}, {"gravitymodifier", {6, 11}}};
  // Gives coin and gravity pairs 14/15, 19/20, 24/25, 29/30 and 34/35. The step at 40, the
  // trigger's segment, falls in neither loop.
  for (int k = 15; k <= 35; k += 5) {
    placements.push_back({"gadgetcoinsmedium", {k - 1}});
    placements.push_back({"gravitymodifier", {k}});
  }
  // Six more pairs from 44/45 to 69/70, with the gravity entry now written before its coin, so the
  // order in the gadgets array differs from the loop above.
  for (int k = 45; k <= 70; k += 5) {
    placements.push_back({"gravitymodifier", {k}});
    placements.push_back({"gadgetcoinsmedium", {k - 1}});
  }
  placements.push_back({"gravitymodifier", {72, 76}});
  return record({"part19", 4, 7, 1, 2, 400, 4, 1, 36, 1200, 40, {0, 0}, 43, {0, -8}}, v, placements);
}

// The order is this list's own and follows neither tier nor part number, so a new part must be
// placed in it by hand.
json DevelopmentParts::partList() {
  return json::array({getPart1(),           getBumpyRoad1(), getBridge1(),  getJumper1(),     getBigBump(),
                      getSpeedingLooping(), getHalfPipe(),   getLooping(),  getBumpyRoad2(),  getDownhill1(),
                      getGravity1(),        getHidden1(),    getHidden2(),  getBridge2(),     getCanyon(),
                      getHillClimb(),       getGravity2(),   getLooping2(), getSmoothbumby(), getBarrierJump(),
                      getDoubleLooping(),   getBulp()});
}

}  // namespace trackcatalogue
