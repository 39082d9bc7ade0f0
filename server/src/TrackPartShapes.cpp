/*
 * Builds the outline and the gadget positions of the development track parts as JSON. A part id
 * picks a recipe, which draws on a Shape by chaining lines, arcs and spikes, each going on from
 * the last vertex; placements() then supplies the gadgets for the same id. The two tables are
 * linked by the id alone, so a new part needs a recipe, plus a placement entry if it is to have
 * gadgets.
 */
#include "TrackPartShapes.h"

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace devserver {

namespace {

constexpr int kSeg = 6;  // vertex steps per detail segment
constexpr double kPi = 3.14159265358979323846;

struct V {
    double x, y;
};

// A growing chain of vertices. Upward means smaller y, as the spike's `up` half shows. Each
// primitive must call checkCount() before it reads the last vertex, since that call lays the
// origin in an empty chain.
class Shape {
public:
    // Every count is a multiple of six; the first primitive lays the origin itself.
    int checkCount(int count) {
        if (count % kSeg != 0) throw std::logic_error("Count must be dividable by " + std::to_string(kSeg));
        // The origin counts as one vertex of the first primitive, so the total stays a multiple of
        // six: part17, a single line of 24 segments, has 1 + 143 = 144 vertices.
        if (verts.empty()) {
            verts.push_back({0, 0});
            return count - 1;
        }
        return count;
    }
    // line (dx, dy) x n
    Shape& L(double dx, double dy, int n) {
        int count = checkCount(n * kSeg);
        // Dividing by the length makes each step one unit long, so n alone sets the length and
        // (dx, dy) just the direction. The two must not both be zero.
        double len = std::hypot(dx, dy);
        for (int i = 0; i < count; ++i) verts.push_back({verts.back().x + dx / len, verts.back().y + dy / len});
        return *this;
    }
    // arc x n through rangePi * pi from offsetPi * pi
    Shape& A(int n, double rangePi, double offsetPi, double amp = 1, bool xAbs = true) {
        int count = n * kSeg;
        int take = checkCount(count);
        // The angle step comes from the full count, not from `take`, so an arc bends at the same
        // rate when it comes first. A(3, .5, 0) has 18 steps of 90 / 18 = 5 degrees, at angles 0
        // to 85; the end angle itself is left to the next primitive.
        V base = verts.back();
        double t = offsetPi * kPi, step = rangePi * kPi / count, sx = 0, sy = 0;
        for (int k = 0; k < take; ++k) {
            double c = std::cos(t);
            // With xAbs the path moves forward even where the cosine is negative; passing false
            // lets it run backwards, which the overhanging parts need.
            sx += xAbs ? std::fabs(c) : c;
            // Scales the height only, and a negative amp swaps climbing and falling.
            sy += -amp * std::sin(t);
            verts.push_back({base.x + sx, base.y + sy});
            t += step;
        }
        return *this;
    }
    // spike x n
    Shape& S(int n, double amp = 1) {
        int count = n * kSeg;
        int take = checkCount(count);
        // Makes each step one unit long whatever the amp. S(1) has ul of about 1.118, so three
        // steps climb 0.447 each and three come back down, ending at the starting height.
        double ul = std::hypot(1.0, 0.5 * amp);
        for (int k = 0; k < take; ++k) {
            bool up = k < count / 2.0;
            verts.push_back({verts.back().x + 1 / ul, verts.back().y + (up ? -0.5 : 0.5) * amp / ul});
        }
        return *this;
    }
    std::vector<V> verts;
};

using Recipe = std::function<void(Shape&)>;

const std::map<std::string, Recipe>& recipes() {
    // Built on the first call and then shared. A recipe only adds to the Shape it is given, so it
    // can run any number of times.
    static const std::map<std::string, Recipe> r = {
        {"part1", [](Shape& s) { s.L(1, 0, 6).A(3, .25, 0).A(2, .25, .75).L(1, 0, 7).A(1, .25, 0).L(1, 0, 8); }},
        {"part2",
         [](Shape& s) {
             s.L(1, 0, 3).A(3, .175, 1).L(1, .5, 7);
             for (int i = 0; i < 5; ++i) s.S(2, .3);
             s.A(2, .175, 0).L(1, -.5, 7).L(1, 0, 3);
         }},
        {"part8", [](Shape& s) { s.L(1, 0, 5).A(1, .25, 0, 2).L(1, 0, 6).L(1, 0, 10); }},
        {"part13",
         [](Shape& s) { s.L(1, 0, 2).A(10, .25, 1).L(1, 1, 6).A(2, .25, 1.75).A(2, .25, 0).L(1, 1, 10).L(1, 0, 5); }},
        {"part14", [](Shape& s) { s.L(1, 0, 5).A(2, .375, 0).A(10, .25, 1).L(1, 0, 10); }},
        {"part17", [](Shape& s) { s.L(1, 0, 24); }},
        {"part20",
         [](Shape& s) {
             s.L(1, 0, 10).A(3, .45, 0).A(1, .5, 1.5, -1).L(1, 0, 3).A(1, .5, 0, -1).A(3, .5, 1.5).L(1, 0, 10);
         }},
        {"part3", [](Shape& s) { s.L(1, 0, 24); }},
        {"part12",
         [](Shape& s) {
             s.L(1, 0, 6);
             for (int i = 0; i < 5; ++i) s.S(2);
             s.L(1, 0, 6);
         }},
        {"part4", [](Shape& s) { s.L(1, 0, 2).A(5, .25, 1).L(1, 1, 10).A(5, .25, 1.75).L(1, 0, 5); }},
        {"part7", [](Shape& s) { s.L(1, 0, 6).A(3, .5, 0).L(0, -1, 6).A(3, .5, .5).L(1, 0, 8); }},
        {"part9", [](Shape& s) { s.L(1, 0, 10).L(1, -.5, 6).L(1, 0, 11); }},
        {"part15", [](Shape& s) { s.L(1, 0, 10).L(1, .5, 6).L(1, 0, 11); }},
        {"part10", [](Shape& s) { s.L(1, 0, 4).L(1, 0, 6).L(1, 0, 3).L(1, .3, 6).L(1, 0, 4); }},
        {"part21",
         [](Shape& s) {
             s.L(1, 0, 5).A(6, .25, 1).L(1, 1, 10).A(2, .25, 1.75).L(1, 0, 5).A(2, .375, 0).L(.5, -1, 6).L(1, 0, 5);
         }},
        {"part6",
         [](Shape& s) {
             s.L(1, 0, 6).A(3, .25, 0).L(1, -3, 2).L(1, 0, 3).A(1, .25, 0).L(1, -3, 1).L(1, 0, 10).A(2, .4, 0)
                 .L(1, -2.5, 5).L(1, 0, 3);
         }},
        {"part11",
         [](Shape& s) {
             // Climbs to the vertical, bends over backwards, runs back, then climbs again and
             // turns forward. The arcs that go backwards pass false for xAbs.
             s.L(1, 0, 10).A(3, .5, 0).L(0, -1, 6).A(3, .5, .5, 1, false).L(-1, 0, 6).A(3, .5, 1, -1, false)
                 .L(0, -1, 1).A(3, .5, 1.5, -1).L(1, 0, 10);
         }},
        {"part16", [](Shape& s) { s.L(1, 0, 28); }},
        {"part5",
         [](Shape& s) {
             s.L(1, 0, 1);
             // Each round is one hill of eight segments: two arcs climb and two descend. With the
             // line at each end that makes 26 segments, or 156 vertices.
             for (int i = 0; i < 3; ++i) s.A(2, .25, 0).A(2, .25, .75).A(2, .25, 1).A(2, .25, 1.75);
             s.L(1, 0, 1);
         }},
        {"part22",
         [](Shape& s) { s.L(1, 0, 8).A(2, .375, 0).L(1, 0, 3).A(1, .5, 0).L(0, -1, 1).A(1, .5, 1.5, -1).L(1, 0, 6); }},
        {"part18", [](Shape& s) { s.L(1, 0, 26); }},
        {"part19",
         [](Shape& s) {
             // The second half comes down as a mirror image of the first, from the two long arcs
             // of 13 segments in the middle outwards.
             s.L(1, 0, 8).A(3, .5, 0).L(.05, -1, 6).A(6, .5, .5, 1, false).A(6, .5, 1, -1, false).A(13, .5, 1.5, -1)
                 .A(13, .5, 0, -1).A(6, .5, .5, -1, false).A(6, .5, 1, 1, false).L(.05, 1, 6).A(3, .5, 1.5).L(1, 0, 10);
         }},
    };
    return r;
}

using Placements = std::vector<std::pair<std::string, std::vector<int>>>;

Placements placements(const std::string& id) {
    // A list of pairs and not a map, because a gadget may come up more than once, as in part2, and
    // the order here is the order in the result.
    static const std::map<std::string, Placements> table = {
        {"part1", {{"gadgetcoinssmall", {4, 5, 6, 14, 15, 16}}}},
        {"part2", {{"gadgetcoinssmall", {7, 8, 9, 10}}, {"gadgetaccellerationsmall", {19, 20}},
                   {"gadgetcoinssmall", {26, 27, 28, 29}}}},
        {"part8", {{"bridgemodifier", {8, 9, 10, 11, 12, 13}}, {"gadgetcoinssmall", {17, 18, 19}}}},
        {"part13", {{"gadgetaccellerationsmall", {15, 16, 17}}, {"gadgetcoinssmall", {7, 8, 9, 30, 31, 32}}}},
        {"part14", {{"gadgetcoinssmall", {10, 11, 12}}}},
        {"part17", {{"gadgetaccellerationsmall", {2, 3, 4, 5, 6}}, {"loopingmodifier", {11, 12, 13, 14, 15, 16}}}},
        {"part20", {{"gadgetaccellerationsmall", {6, 7}}, {"gadgetcoinssmall", {26, 27}}}},
        {"part3", {{"gadgetaccellerationmedium", {4, 5, 6}}, {"loopingmodifier", {11, 12, 13, 14}}}},
        {"part12", {{"gadgetcoinssmall", {4, 5, 6, 11, 12, 13, 14}}}},
        {"part4", {{"gadgetcoinsmedium", {4, 5, 6}}}},
        {"part7", {{"gravitymodifier", {4, 9, 16, 18}}}},
        {"part9", {{"hidemodifier", {9, 10, 11, 12, 13, 14, 15}}, {"gadgetcoinssmall", {16, 17, 18}}}},
        {"part15", {{"hidemodifier", {9, 10, 11, 12, 13, 14, 15}}, {"gadgetcoinssmall", {19, 20, 21}}}},
        {"part10", {{"bridgemodifier", {4, 5, 6, 7, 8, 9, 13, 14, 15, 16, 17, 18}}, {"gadgetaccellerationlarge", {1}}}},
        {"part21", {{"gadgetaccellerationsmall", {6, 7}}, {"gadgetcoinssmall", {26, 27}}}},
        {"part6", {{"gadgetaccellerationlarge", {5}}, {"gadgetcoinssmall", {6}}, {"gadgetaccellerationlarge", {13}},
                   {"gadgetcoinssmall", {14}}, {"gadgetaccellerationlarge", {18, 19, 20, 21}}}},
        {"part11", {{"wall", {31}}, {"gravitymodifier", {8, 13, 20, 22, 29, 32, 34}}}},
        {"part16", {{"gadgetaccellerationmedium", {4, 5, 6}}, {"loopingmodifier", {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}}}},
        {"part5", {{"gadgetcoinssmall", {2, 3, 4, 10, 11, 12, 18, 19, 20}}}},
        {"part22", {}},
        {"part18", {{"gadgetcoinsmedium", {4, 5, 6}}, {"loopingmodifier", {9, 10, 11, 12, 13, 14}},
                    {"gadgetcoinsmedium", {15, 16}}, {"loopingmodifier", {17, 18, 19, 20, 21, 22}}}},
    };
    // part19 is put together below from its regular spacing. For other ids, one without an entry
    // gives the same empty list as the empty entry of part22.
    if (id != "part19") {
        auto it = table.find(id);
        return it == table.end() ? Placements{} : it->second;
    }
    Placements p = {{"wall", {29, 33, 37, 41, 45, 49, 53}}, {"gravitymodifier", {6, 11}}};
    // Adds coins just before each gravity modifier: 14 and 15, 19 and 20, up to 34 and 35. The
    // next loop does the same from 44 and 45 to 69 and 70, but lists the modifier first.
    for (int k = 15; k <= 35; k += 5) {
        p.push_back({"gadgetcoinsmedium", {k - 1}});
        p.push_back({"gravitymodifier", {k}});
    }
    for (int k = 45; k <= 70; k += 5) {
        p.push_back({"gravitymodifier", {k}});
        p.push_back({"gadgetcoinsmedium", {k - 1}});
    }
    p.push_back({"gravitymodifier", {72, 76}});
    return p;
}

}  // namespace

nlohmann::json developmentPartShape(const std::string& id) {
    auto it = recipes().find(id);
    // Becomes a JSON null, which callers can tell from a part without gadgets.
    if (it == recipes().end()) return nullptr;
    Shape shape;
    it->second(shape);
    nlohmann::json verts = nlohmann::json::array();
    for (const V& v : shape.verts) verts.push_back({{"x", v.x}, {"y", v.y}});
    // Started as an array so that a part without gadgets yields [] and not null.
    nlohmann::json gadgets = nlohmann::json::array();
    // Flattens the groups into one object per position: part14 gives three coin entries, with
    // indpos 10, 11 and 12.
    for (const auto& [tid, indices] : placements(id))
        for (int i : indices) gadgets.push_back({{"tid", tid}, {"indpos", i}});
    return {{"verts", verts}, {"gadgets", gadgets}};
}

}  // namespace devserver
