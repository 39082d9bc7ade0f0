#pragma once
#include <cmath>

#include "core/utils/TrackData.h"
#include "core/utils/TrackMeshDirections.h"
#include "core/utils/Vec2.h"

// Vector sums and the frame of a detail segment that gadgets place their
// bodies in: C the midpoint of detail vertices 3 and 4, d a unit direction
// of the segment, n its quarter turn pointing into the ground (metres).
struct GadgetGeometry {
  static Vec2 add(const Vec2& a, const Vec2& b) { return {a.x + b.x, a.y + b.y}; }
  static Vec2 sub(const Vec2& a, const Vec2& b) { return {a.x - b.x, a.y - b.y}; }
  static Vec2 mul(const Vec2& a, double f) { return {a.x * f, a.y * f}; }
  static double length(const Vec2& a) { return std::sqrt(a.x * a.x + a.y * a.y); }
  static Vec2 unit(const Vec2& a) {
    const double l = length(a);
    return l > 0 ? Vec2{a.x / l, a.y / l} : Vec2{};
  }

  Vec2 c;
  Vec2 d;
  Vec2 n;

  // d from the first to the last detail vertex (coins, boosters, walls).
  static GadgetGeometry chordFrame(const TrackData& track, int index) {
    const auto& v = track.getDetailVertsForIndex(index);
    GadgetGeometry g;
    g.c = track.getCenterPointForIndex(index);
    if (v.size() >= 2) g.d = unit(sub(*v.back(), *v.front()));
    g.n = TrackMeshDirections::get90DegreeRotation(g.d);
    return g;
  }
  // d along the last step of the segment (gravity).
  static GadgetGeometry endFrame(const TrackData& track, int index) {
    const auto& v = track.getDetailVertsForIndex(index);
    GadgetGeometry g;
    g.c = track.getCenterPointForIndex(index);
    if (v.size() >= 2) g.d = unit(sub(*v[v.size() - 1], *v[v.size() - 2]));
    g.n = TrackMeshDirections::get90DegreeRotation(g.d);
    return g;
  }
};
