/*
 * Builds a drivable loop over a run of segments as four chained sine arcs, each starting near the
 * end of the one before. Arcs 1 and 2 form the right (entry) half, arcs 3 and 4 the left (exit)
 * half, and each half gets static chord bodies and one pooled mesh. modifyTrack sets everything
 * up, then sensor callbacks drive the state: the enter sensor makes the left half solid and arms
 * the exit sensors, and an exit sensor switches the right half off. The bodies are handed to the
 * first and last segments; the gadget keeps handles only for switching.
 */
#include "model/physics/gadgets/LoopingGadget.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include "context/PhysicsContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/logging/Logger.h"
#include "core/utils/MathHelper.h"
#include "core/utils/TrackMeshDirections.h"
#include "core/utils/VertexHelper.h"
#include "displayextension/TrackMeshPools.h"
#include "model/CreatedTrackSegment.h"
#include "model/physics/TrackPartUserData.h"
#include "model/physics/gadgets/GadgetAnimation.h"
#include "model/physics/gadgets/GadgetGeometry.h"

using G = GadgetGeometry;
namespace {
constexpr double PI = std::numbers::pi;
}

LoopingGadget::LoopingGadget(std::shared_ptr<InventoryItem> item, int indexPosition, bool isShowRoom)
    : ReplacingGadgetTrackModel(std::move(item), indexPosition, isShowRoom) {}

// Without an item or an image the picture is requested with an empty name.
platform::DisplayObjectPtr LoopingGadget::getGadgetView() {
  auto view = GadgetAnimation::picture("gui", _item ? _item->image().value_or("") : "");
  GadgetAnimation::centrePivot(*view);
  return view;
}

// Each arc spans a quarter period (PI / 2). The four calls start at phases 0, PI / 2, PI and 3 *
// PI / 2, so together they run through one full period. The sine points are relative and are
// shifted by origin, which chains the arcs.
LoopingGadget::Arc LoopingGadget::makeArc(int count, double piOffset, double amplitudeMod, const Vec2& origin) {
  Arc arc;
  arc.count = count;
  arc.points.push_back(origin);
  for (const Vec2& p : MathHelper::getSinusPoints(count, PI / 2, piOffset, amplitudeMod))
    arc.points.push_back(G::add(p, origin));
  return arc;
}

b2Body* LoopingGadget::createBody(const Vec2& a, const Vec2& b, const std::string& type) {
  PhysicsContext& ctx = *PhysicsContext::Instance();
  // The corners are relative to a because the body itself is placed at a. The slab runs from the
  // chord a-b to the same chord shifted by CHORD_THICKNESS along the rotated unit vector, so the
  // driving surface stays on the arc.
  const Vec2 ab = G::sub(b, a);
  const Vec2 n = G::mul(TrackMeshDirections::get90DegreeRotation(G::unit(ab)), CHORD_THICKNESS);
  const Vec2 corners[4] = {{0, 0}, ab, G::add(ab, n), n};
  b2Vec2 pts[4];
  for (int i = 0; i < 4; ++i) pts[i].Set(static_cast<float>(corners[i].x), static_cast<float>(corners[i].y));
  b2PolygonShape shape;
  shape.Set(pts, 4);
  b2BodyDef bd;
  bd.type = b2_staticBody;
  bd.allowSleep = false;
  bd.position.Set(static_cast<float>(a.x), static_cast<float>(a.y));
  b2Body* body = ctx.createBody(bd);
  b2FixtureDef fd;
  fd.shape = &shape;
  fd.density = 20;
  fd.friction = 1;
  fd.restitution = 0;
  fd.filter.groupIndex = PhysicsContext::TRACK_GROUP_INDEX;
  fd.filter.categoryBits = PhysicsContext::TRACK_CATEGORY_BIT;
  ctx.createFixture(body, fd);
  ctx.setUserData(body, std::make_shared<TrackPartUserData>(type));
  return body;
}

// One chord bridges three arc steps to keep the body count low. With count 36 the chords start at
// 0, 3 ... 33, giving 12 bodies; with count 38 the thirteenth runs only from 36 to 38, because
// std::min stops at the last point. Each body is recorded twice: in half for switching, in owner
// for the segment.
void LoopingGadget::addChords(const Arc& arc, const std::string& type, std::vector<BodyHandle>& half,
                              std::vector<BodyHandle>& owner) {
  PhysicsContext& ctx = *PhysicsContext::Instance();
  for (int i = 0; i < arc.count; i += 3) {
    b2Body* body = createBody(arc.points[static_cast<size_t>(i)],
                              arc.points[static_cast<size_t>(std::min(i + 3, arc.count))], type);
    half.push_back(ctx.handleOf(body));
    owner.push_back(ctx.handleOf(body));
  }
}

b2Body* LoopingGadget::createLoopingSensor(const Vec2& position, std::vector<BodyHandle>& unhandledBodys,
                                           bool isEnter) {
  PhysicsContext& ctx = *PhysicsContext::Instance();
  b2CircleShape circle;
  circle.m_radius = static_cast<float>(SENSOR_RADIUS);
  b2FixtureDef fd;
  fd.shape = &circle;
  fd.filter.categoryBits = PhysicsContext::TRACK_CATEGORY_BIT;
  // The callback holds a raw this, and the sensor body can outlive the gadget's dispose. The weak
  // pointer expires when dispose resets _alive, so a late contact returns before it touches any
  // member.
  std::weak_ptr<bool> alive = _alive;
  ContactCallback cb = [this, alive, isEnter](PhysicsUserData*, PhysicsUserData*, b2Body*, b2Body*) {
    if (alive.expired()) return;
    isEnter ? onEnteredLooping() : onExitLooping();
  };
  b2Body* sensor = ctx.addSensor(position, fd, {}, cb, nullptr, nullptr);
  unhandledBodys.push_back(ctx.handleOf(sensor));
  return sensor;
}

// Null segments and those without preparation data are skipped. If nothing contributes a vertex,
// the extremes keep their start values and maxX - minX overflows to minus infinity, which whyNotOn
// detects.
LoopingGadget::Span LoopingGadget::spanOf(const std::vector<CreatedTrackSegment*>& batch) {
  Span span;
  for (CreatedTrackSegment* s : batch) {
    if (!s || !s->preperationTrackSegment()) continue;
    for (const Vec2& v : s->preperationTrackSegment()->subVerts()) {
      span.minX = std::min(span.minX, v.x);
      span.maxX = std::max(span.maxX, v.x);
      span.minY = std::min(span.minY, v.y);
    }
  }
  return span;
}

std::optional<std::string> LoopingGadget::whyNotOn(const std::vector<CreatedTrackSegment*>& batch) const {
  if (batch.empty()) return "no segments";
  const Span span = spanOf(batch);
  const double width = span.maxX - span.minX;
  // This test must come before the width limits: minus infinity would otherwise be reported as a
  // stretch that is too narrow.
  if (!std::isfinite(width) || !std::isfinite(span.minY))
    return std::string("the looping's stretch has no usable vertices");
  // At 1.2 m the middle arcs would get int(0.75 * 1.2) = 0 steps, and modifyTrack's index count -
  // 1 would be negative.
  if (width < MIN_WIDTH) {
    return "the looping's stretch is " + std::to_string(width) + " m wide, narrower than " + std::to_string(MIN_WIDTH) +
           " m";
  }
  if (width > MAX_WIDTH) return "the looping's stretch is " + std::to_string(width) + " m wide";
  return std::nullopt;
}

void LoopingGadget::modifyTrack(const std::vector<CreatedTrackSegment*>& batch) {
  if (batch.empty()) return;
  // Old handles are dropped before the check, so a refused run leaves the accessors empty. Only
  // the handles go; no body is destroyed here.
  _bodysRight.clear();
  _bodysLeft.clear();
  _enterLoopingSensors.clear();
  _exitLoopingSensors.clear();
  if (auto why = whyNotOn(batch)) {
    Logger::LogError("LoopingGadget at segment " + std::to_string(_indexPosition) + " not built: " + *why);
    return;
  }
  // The first and last entries must be real segments: they supply the surface types and take over
  // the bodies and meshes.
  CreatedTrackSegment& first = *batch.front();
  CreatedTrackSegment& last = *batch.back();
  const Span span = spanOf(batch);
  const double minX = span.minX, minY = span.minY;
  const double L = span.maxX - span.minX;
  const double n = static_cast<double>(batch.size());
  PhysicsContext& ctx = *PhysicsContext::Instance();

  // Step counts follow the width: L = 24 gives 36, 18, 18 and 38 steps for the four arcs. Each
  // following arc starts at point count - 1 of its predecessor, so changing one arc moves all that
  // come after it.
  const Arc arc1 = makeArc(static_cast<int>(1.5 * L), 0, 0.7, {minX, minY});
  addChords(arc1, last.type(), _bodysRight, last.unhandledBodys());
  const Arc arc2 = makeArc(static_cast<int>(0.75 * L), PI / 2, 1, arc1.points[static_cast<size_t>(arc1.count - 1)]);
  addChords(arc2, last.type(), _bodysRight, last.unhandledBodys());
  _enterLoopingSensors.push_back(
      ctx.handleOf(createLoopingSensor(arc2.points[static_cast<size_t>(arc2.count - 1)], last.unhandledBodys(), true)));

  const Arc arc3 = makeArc(static_cast<int>(0.75 * L), PI, 0.95, arc2.points[static_cast<size_t>(arc2.count - 1)]);
  addChords(arc3, first.type(), _bodysLeft, first.unhandledBodys());
  _exitLoopingSensors.push_back(ctx.handleOf(
      createLoopingSensor(arc3.points[static_cast<size_t>(arc3.count - 1)], last.unhandledBodys(), false)));

  // The amplitude shrinks slightly with the number of covered segments: 0.708 for 4 segments,
  // 0.690 for 10.
  const Arc arc4 = makeArc(static_cast<int>(1.6 * L), 3 * PI / 2, 0.708 - (n - 4) * 0.003,
                           arc3.points[static_cast<size_t>(arc3.count - 1)]);
  addChords(arc4, first.type(), _bodysLeft, first.unhandledBodys());
  // Picks a point about 60 % along the last arc: 38 steps give (39 / 2.0) * 1.2 = 23.4, so point
  // 23. This second exit sensor backs up the one at the end of arc 3.
  const int exitChord = static_cast<int>((arc4.count + 1) / 2.0 * 1.2);
  _exitLoopingSensors.push_back(ctx.handleOf(createLoopingSensor(
      arc4.points[static_cast<size_t>(std::min(exitChord, arc4.count))], last.unhandledBodys(), false)));

  // Starting state: the exit half is passable and its sensors are off, so touching one before the
  // top cannot open the entry half too early.
  toggleBodyActivity(false, _bodysLeft);
  toggleBodyActivity(true, _enterLoopingSensors);
  toggleBodyActivity(false, _exitLoopingSensors);

  // Copies points 0 to count - 1 and leaves out the last one, since the next arc begins at count -
  // 1.
  auto meshVerts = [](const Arc& a, std::vector<Vec2>& out) {
    out.insert(out.end(), a.points.begin(), a.points.begin() + a.count);
  };
  std::vector<Vec2> right, left;
  meshVerts(arc1, right);
  meshVerts(arc2, right);
  meshVerts(arc3, left);
  meshVerts(arc4, left);
  // The right half has to be built first, as its pixel vertices are passed on as the predecessor
  // of the left half's directions.
  const std::vector<Vec2> rightPx = initTrackMesh(last, right, nullptr);
  initTrackMesh(first, left, &rightPx);
}

std::vector<Vec2> LoopingGadget::initTrackMesh(CreatedTrackSegment& anchor, const std::vector<Vec2>& verts,
                                               const std::vector<Vec2>* before) {
  std::vector<Vec2> px = VertexHelper::getNormalizedPixelVerts(verts);
  if (px.empty()) return px;
  // The last element of the normalized list is not a vertex but the mesh position. It must be
  // removed before directions and mesh are computed.
  const Vec2 origin = px.back();
  px.pop_back();
  // Without a pool for this surface nothing is drawn, but the vertices are still returned so the
  // other half can use them.
  if (!TrackMeshPools::Instance().hasPool(anchor.type())) return px;
  const auto directions = TrackMeshDirections::getTrackMeshDirections(before, px, nullptr);
  TrackMeshPtr mesh = TrackMeshPools::Instance().getNextObjectFromPool(anchor.type());
  mesh->init(directions, px, 90);
  anchor.pooledVisuals().push_back(mesh);
  mesh->setPosition(static_cast<float>(origin.x), static_cast<float>(origin.y));
  return px;
}

void LoopingGadget::toggleBodyActivity(bool isActive, const std::vector<BodyHandle>& bodys) {
  PhysicsContext* ctx = PhysicsContext::Instance();
  // Inside a contact callback the world is locked: the switch waits until right after the step.
  for (const BodyHandle& b : bodys)
    if (ctx->isLive(b)) ctx->setBodyEnabled(b.body, isActive);
}

// Touching the sensor again leaves the bodies as they are but sends both events again.
void LoopingGadget::onEnteredLooping() {
  toggleBodyActivity(true, _bodysLeft);
  toggleBodyActivity(true, _exitLoopingSensors);
  auto& bus = GlobalEventDispatcher::Instance();
  bus.dispatchEventWith("ks_loopenter");
  bus.dispatchEventWith("ks_reset_rot");
}

// Shared by both exit sensors, so listeners can receive these events more than once per loop.
void LoopingGadget::onExitLooping() {
  toggleBodyActivity(false, _bodysRight);
  auto& bus = GlobalEventDispatcher::Instance();
  bus.dispatchEventWith("ks_loopexit");
  bus.dispatchEventWith("ks_reset_rot");
}

void LoopingGadget::dispose() {
  ReplacingGadgetTrackModel::dispose();
  // Disarms the sensor callbacks. The bodies stay with their segments; only the handles are
  // forgotten.
  _alive.reset();
  _bodysRight.clear();
  _bodysLeft.clear();
  _enterLoopingSensors.clear();
  _exitLoopingSensors.clear();
}
