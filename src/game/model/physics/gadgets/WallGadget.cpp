/*
 * Places a static slab beside a segment and draws it with that segment's surface mesh. initialize
 * derives the slab's frame from the track chord, stores it in members, and then creates first the
 * view and then the body from them. Both are handed to the segment, so dispose only forgets the
 * state.
 */
#include "model/physics/gadgets/WallGadget.h"

#include <numbers>

#include <box2d/b2_polygon_shape.h>

#include "context/PhysicsContext.h"
#include "core/utils/MathHelper.h"
#include "displayextension/TrackMeshPools.h"
#include "model/CreatedTrackSegment.h"
#include "model/physics/gadgets/GadgetAnimation.h"
#include "model/physics/gadgets/GadgetGeometry.h"

using G = GadgetGeometry;

WallGadget::WallGadget(std::shared_ptr<InventoryItem> item, int indexPosition, bool isShowRoom)
    : GadgetTrackModel(std::move(item), indexPosition, isShowRoom) {}

void WallGadget::initialize(CreatedTrackSegment& cts, const TrackData& trackData) {
  _cts = &cts;
  _trackData = &trackData;
  const G g = G::chordFrame(trackData, _indexPosition);
  _direction = g.d;
  _normal = g.n;
  _bodyPos = g.c;
  // The slab is centred along the chord, from -20 m to +20 m, and grows 3 m along the normal from
  // the body position.
  _cornerA = G::mul(g.d, -WALL_WIDTH / 2);
  _cornerB = G::mul(g.d, WALL_WIDTH / 2);
  const Vec2 depth = G::mul(_normal, WALL_HEIGHT);
  const Vec2 corners[4] = {_cornerA, _cornerB, G::add(_cornerB, depth), G::add(_cornerA, depth)};
  // With a value of 10 the slab covers 10 to 13 m along the normal from the chord's centre.
  _bodyPos = G::add(_bodyPos, G::mul(_normal, _item ? _item->value() : 0));

  // Must follow the frame set-up, because getGadgetView reads _cts, _direction, _normal and the
  // shifted _bodyPos.
  if (auto view = getGadgetView()) cts.pooledVisuals().push_back(view);

  b2Vec2 pts[4];
  for (int i = 0; i < 4; ++i) pts[i].Set(static_cast<float>(corners[i].x), static_cast<float>(corners[i].y));
  b2PolygonShape shape;
  shape.Set(pts, 4);
  PhysicsContext* ctx = PhysicsContext::Instance();
  b2Body* body = ctx->addBody(_bodyPos, shape, 10, 1, 1, b2_staticBody);
  cts.managedBodys().push_back(ctx->handleOf(body));
}

platform::DisplayObjectPtr WallGadget::getGadgetView() {
  // Returns null before initialize, after dispose, or when the surface has no pool. Each
  // successful call takes another mesh from the pool.
  if (!_cts || !TrackMeshPools::Instance().hasPool(_cts->type())) return nullptr;
  TrackMeshPtr mesh = TrackMeshPools::Instance().getNextObjectFromPool(_cts->type());
  const std::vector<Vec2> points{{0, 0}, {WALL_WIDTH * 30, 0}};
  const std::vector<Vec2> directions{{1, 0}, {1, 0}};
  mesh->init(directions, points, WALL_HEIGHT * 30);
  GadgetAnimation::centrePivot(*mesh);
  mesh->setRotation(static_cast<float>(MathHelper::getRotationRad(_direction) + std::numbers::pi / 2));
  // The pivot is the mesh centre, so half the thickness is added: a body 10 m out puts the mesh at
  // 11.5 m, or 345 px.
  const Vec2 centre = G::mul(G::add(_bodyPos, G::mul(_normal, WALL_HEIGHT / 2)), 30);
  mesh->setPosition(static_cast<float>(centre.x), static_cast<float>(centre.y));
  return mesh;
}

void WallGadget::dispose() {
  GadgetTrackModel::dispose();
  _cts = nullptr;
  _trackData = nullptr;
  _cornerA = _cornerB = _bodyPos = _normal = _direction = Vec2{};
}
