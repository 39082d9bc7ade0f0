/*
 * Turns a batch's surface vertices into pooled meshes, placed in pixels, and static Box2D bodies,
 * placed in metres. For the bodies the surface is sampled, split wherever the ground below would
 * stop being convex, thinned, cut to the vertex limit and closed underneath. Meshes and body
 * handles are appended to the segments they belong to. TrackBuildEnvironment must hold the segment
 * types beforehand, because friction is looked up there while the bodies are made.
 */
#include "trackprocessor/TrackBodyBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <box2d/b2_polygon_shape.h>

#include "context/PhysicsContext.h"
#include "core/logging/Logger.h"
#include "core/utils/MathHelper.h"
#include "core/utils/TrackMeshDirections.h"
#include "core/utils/VertexHelper.h"
#include "displayextension/TrackMeshPools.h"
#include "model/CreatedTrackSegment.h"
#include "model/physics/PolygonHelper.h"
#include "model/physics/TrackPartUserData.h"
#include "trackprocessor/TrackBuildEnvironment.h"

namespace {

// A surface point with the segment it came from, so that a polygon cut later still knows its
// owner.
struct Sample {
  Vec2 v;
  CreatedTrackSegment* seg;
};

Vec2 sub(const Vec2& a, const Vec2& b) { return {a.x - b.x, a.y - b.y}; }
double dist2(const Vec2& a, const Vec2& b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }
// atan2(-x, y) in [0, 2π): between π (up) and 2π (down) along a track to the right.
double angleOf(const Vec2& d) { return MathHelper::getRotationRad(d); }

const std::vector<Vec2>& vertsOf(const CreatedTrackSegment& c) { return c.preperationTrackSegment()->subVerts(); }

// Throws instead of assuming a friction, so a catalogue that was never filled ends the build at
// the first surface piece.
double frictionFor(const std::string& type) {
  auto def = TrackBuildEnvironment::getTrackSegmentDefinition(type);
  if (!def) throw std::runtime_error("unknown surface type '" + type + "': the server sent no such segment type");
  return def->friction();
}

// Thins straight stretches, then cuts the chain into runs of at most
// MAX_SURFACE_VERTICES (neighbours share their end vertex, like a bend) and
// closes each run 6 m along the ground normals of its end steps.
void closePolygon(const std::vector<Sample>& open, std::vector<TrackBodyBuilder::Piece>& out) {
  // A single sample is left when a cut was followed only by skipped samples; it spans no surface.
  if (open.size() < 2) return;
  std::vector<Sample> chain;
  chain.push_back(open.front());
  // Both ends stay because neighbouring polygons meet there. An inner sample goes when the
  // direction changes by less than 0.01 rad, about 0.6 degrees.
  for (size_t k = 1; k + 1 < open.size(); ++k) {
    const double in = angleOf(sub(open[k].v, open[k - 1].v));
    const double outA = angleOf(sub(open[k + 1].v, open[k].v));
    if (std::abs(in - outA) >= TrackBodyBuilder::THIN_ANGLE) chain.push_back(open[k]);
  }
  chain.push_back(open.back());

  // Runs advance by 5 and share a vertex: a chain of 12 gives 0-5, 5-10 and 10-11.
  const size_t step = TrackBodyBuilder::MAX_SURFACE_VERTICES - 1;
  for (size_t start = 0; start + 1 < chain.size(); start += step) {
    const size_t end = std::min(start + step, chain.size() - 1);
    std::vector<Vec2> surface;
    for (size_t k = start; k <= end; ++k) surface.push_back(chain[k].v);
    // The body sits at the smallest x and y of its surface: (100, 20) and (104, 22) give position
    // (100, 20) and vertices (0, 0) and (4, 2).
    Vec2 pos{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    for (const Vec2& v : surface) {
      pos.x = std::min(pos.x, v.x);
      pos.y = std::min(pos.y, v.y);
    }
    std::vector<Vec2> poly;
    for (const Vec2& v : surface) poly.push_back(sub(v, pos));
    const Vec2 nLast = TrackMeshDirections::get90DegreeRotation(sub(surface.back(), surface[surface.size() - 2]));
    const Vec2 nFirst = TrackMeshDirections::get90DegreeRotation(sub(surface[1], surface[0]));
    const double d = TrackBodyBuilder::CLOSING_DEPTH;
    // The far bottom corner comes before the near one, so the outline goes once around instead of
    // crossing itself.
    poly.push_back({poly.back().x + d * nLast.x, poly.back().y + d * nLast.y});
    poly.push_back({poly.front().x + d * nFirst.x, poly.front().y + d * nFirst.y});
    // Steep short pieces can cross their closing corners: the hull is the
    // ground they cover and is what the engine can take.
    std::vector<Vec2> hull = PolygonHelper::convexHull(poly);
    std::string why;
    if (!PolygonHelper::isValidEnginePolygon(hull, &why)) {
      Logger::LogWarning("track piece at (" + std::to_string(pos.x) + ", " + std::to_string(pos.y) +
                         ") left out: " + why);
      continue;
    }
    // A run that crosses into other segments belongs to the segment of its first vertex, which
    // also decides its friction and type.
    out.push_back({chain[start].seg, pos, std::move(hull)});
  }
}

b2Body* makeTrackBody(const Vec2& position, const std::vector<Vec2>& polygon, double friction, const std::string& type,
                      bool isShowRoom) {
  PhysicsContext* ctx = PhysicsContext::Instance();
  b2PolygonShape shape;
  PolygonHelper::setShape(shape, polygon);
  b2FixtureDef fd;
  fd.shape = &shape;
  fd.density = static_cast<float>(TrackBodyBuilder::DENSITY);
  fd.friction = static_cast<float>(friction);
  fd.restitution = static_cast<float>(TrackBodyBuilder::RESTITUTION);
  fd.filter.groupIndex = PhysicsContext::TRACK_GROUP_INDEX;
  fd.filter.categoryBits = PhysicsContext::TRACK_CATEGORY_BIT;
  b2Body* body = ctx->addBody2(position, 0, fd, b2_staticBody, true);
  ctx->setUserData(body, std::make_shared<TrackPartUserData>(type));
  if (isShowRoom) ctx->setBodyEnabled(body, false);
  return body;
}

}  // namespace

std::vector<TrackBodyBuilder::Piece> TrackBodyBuilder::surfacePieces(const Batch& batch) {
  std::vector<Sample> s;
  for (CreatedTrackSegment* c : batch.segments) {
    const auto& v = vertsOf(*c);
    if (v.size() < 4) continue;
    s.push_back({v[0], c});
    s.push_back({v[3], c});
  }
  // The closing vertex carries the ground to the batch's very end, even when the last segment is
  // too short to be sampled.
  if (!batch.segments.empty() && !vertsOf(*batch.segments.back()).empty()) {
    s.push_back({vertsOf(*batch.segments.back()).back(), batch.segments.back()});
  }
  std::vector<Piece> out;
  if (s.size() < 2) return out;

  // Measuring from the end of the previous segment lets a bend at the batch's start count. Without
  // one, the first step is its own reference.
  const Vec2 x = batch.before && !vertsOf(*batch.before).empty() ? vertsOf(*batch.before).back() : s[0].v;
  Vec2 dirBefore = sub(s[1].v, x);
  std::vector<Sample> open{s[0], s[1]};
  size_t i = 2;
  while (i < s.size()) {
    const Sample& a = s[i - 1];
    const Sample& b = s[i];
    // Steps under 0.1 m are skipped, as their direction says little about the slope.
    if (dist2(open.back().v, b.v) < SAMPLE_SKIP_DIST2) {
      ++i;
      continue;
    }
    const Vec2 next = sub(b.v, a.v);
    // With y pointing down, level (1, 0) is 3π/2, climbing (1, -1) is 5π/4 and falling (1, 1) is
    // 7π/4, so a smaller angle is an upward bend. The size test stops a backward step from cutting
    // again when its sample is repeated, which would loop forever.
    if (angleOf(next) < angleOf(dirBefore) || (a.v.x > b.v.x && open.size() > 1)) {
      closePolygon(open, out);
      // The new polygon starts at the vertex where the old one ended, so the surface has no gap at
      // a cut.
      open = {a};
      dirBefore = next;
      continue;  // the same sample again, now on the new polygon
    }
    open.push_back(b);
    dirBefore = next;
    ++i;
  }
  closePolygon(open, out);
  return out;
}

void TrackBodyBuilder::build(const Batch& batch) {
  buildMeshes(batch);
  buildBodies(batch);
}

// Friction is resolved per piece, so a throw leaves the meshes and the bodies made so far attached
// to their segments.
void TrackBodyBuilder::buildBodies(const Batch& batch) {
  PhysicsContext* ctx = PhysicsContext::Instance();
  for (Piece& p : surfacePieces(batch)) {
    const std::string& type = p.owner->type();
    b2Body* body = makeTrackBody(p.position, p.polygon, frictionFor(type), type, batch.isShowRoom);
    p.owner->managedBodys().push_back(ctx->handleOf(body));
  }
}

void TrackBodyBuilder::buildMeshes(const Batch& batch) {
  TrackMeshPools& pools = TrackMeshPools::Instance();
  const double s = PhysicsContext::WORLD_SCALE;
  for (size_t k = 0; k < batch.segments.size(); ++k) {
    CreatedTrackSegment* c = batch.segments[k];
    const auto& prep = *c->preperationTrackSegment();
    if (c->visible()) {
      TrackMeshPtr mesh = pools.getNextObjectFromPool(c->type());
      // The last entry is the mesh's origin, not a vertex, and has to come off before init.
      std::vector<Vec2> px = VertexHelper::getNormalizedPixelVerts(prep.subVerts());
      const Vec2 origin = px.back();
      px.pop_back();
      mesh->init(prep.directions(), px, BAND_HEIGHT_PX);
      mesh->setX(static_cast<float>(origin.x));
      mesh->setY(static_cast<float>(origin.y));
      c->pooledVisuals().push_back(mesh);
    }
    if (!batch.extendTrackToBorders) continue;
    // The run-in and run-out do not depend on the segment being visible. The count must be set:
    // with its default of 0, every segment after the first would get a run-out.
    if (c->sIndex() == 0) {
      const Vec2 p = prep.subVerts().front();
      std::vector<Vec2> px;
      // Six vertices at 0, 8.4, up to 42 m pair with the six directions copied below, so the first
      // segment needs at least six. The run-in gets a mesh but no body.
      for (int i = 0; i < 6; ++i) px.push_back({i * (RUN_IN_LENGTH / 5) * s, 0});
      std::vector<Vec2> dirs(prep.directions().begin(), prep.directions().begin() + 6);
      TrackMeshPtr mesh = pools.getNextObjectFromPool("street");
      mesh->init(dirs, px, BAND_HEIGHT_PX);
      mesh->setX(static_cast<float>((p.x - RUN_IN_LENGTH) * s));
      mesh->setY(static_cast<float>(p.y * s));
      c->pooledVisuals().push_back(mesh);
    } else if (c->sIndex() + 1 >= batch.trackSegmentCount) {
      const Vec2 l = prep.subVerts().back();
      std::vector<Vec2> px;
      for (int i = 0; i < RUN_OUT_VERTICES; ++i) px.push_back({i * s, 0});
      // Directions continue from the previous segment in the batch, or from this segment when it
      // comes first.
      const auto& runBefore =
          batch.segments.size() > 1 ? vertsOf(*batch.segments[k - (k > 0 ? 1 : 0)]) : prep.subVerts();
      std::vector<Vec2> dirs = TrackMeshDirections::getTrackMeshDirections(&runBefore, px, nullptr);
      TrackMeshPtr mesh = pools.getNextObjectFromPool("ice");
      mesh->init(dirs, px, BAND_HEIGHT_PX);
      mesh->setX(static_cast<float>(l.x * s));
      mesh->setY(static_cast<float>(l.y * s));
      c->pooledVisuals().push_back(mesh);
      // Sixty vertices 1 m apart span 59 m, so the box ends where the mesh does.
      const double len = RUN_OUT_VERTICES - 1;
      b2Body* box =
          makeTrackBody(l, {{0, 0}, {len, 0}, {len, 1}, {0, 1}}, RUN_OUT_FRICTION, c->type(), batch.isShowRoom);
      c->managedBodys().push_back(PhysicsContext::Instance()->handleOf(box));
    }
  }
}
