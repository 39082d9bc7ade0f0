/*
 * Replaces the covered segments with a chain of dynamic planks hung between two static anchors.
 * modifyTrack walks the batch from left to right, makes the bodies and joins each new one to the
 * one before it, so the order of the segments is the order of the chain. Bodies and pictures are
 * handed to the segments, while the gadget keeps handles to the planks and two visibility helpers,
 * one at each anchor. Those helpers call back into onBridgeVisibilityChange, which switches the
 * planks on and off together. The shared _alive flag cuts these callbacks off once dispose has
 * run.
 */
#include "model/physics/gadgets/BridgeGadget.h"

#include <algorithm>
#include <numbers>

#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_revolute_joint.h>

#include "context/PhysicsContext.h"
#include "core/utils/MathHelper.h"
#include "model/CreatedTrackSegment.h"
#include "model/physics/DisplayObjectBodyView.h"
#include "model/physics/ViewUserData.h"
#include "model/physics/gadgets/GadgetAnimation.h"
#include "model/physics/gadgets/GadgetGeometry.h"

using G = GadgetGeometry;

BridgeGadget::BridgeGadget(std::shared_ptr<InventoryItem> item, int indexPosition, bool isShowRoom)
    : ReplacingGadgetTrackModel(std::move(item), indexPosition, isShowRoom) {}

platform::DisplayObjectPtr BridgeGadget::getGadgetView() {
  auto view = GadgetAnimation::picture("gui", _item ? _item->image().value_or("") : "");
  GadgetAnimation::centrePivot(*view);
  return view;
}

// Subtracts the smaller x and the smaller y of the pair, each axis on its own, so both points end
// up with coordinates of zero or more. For example (10, 5) and (12, 4) become (0, 1) and (2, 0).
void BridgeGadget::setVertsToOrigin(Vec2& a, Vec2& b) {
  const double minX = std::min(a.x, b.x);
  const double minY = std::min(a.y, b.y);
  a = {a.x - minX, a.y - minY};
  b = {b.x - minX, b.y - minY};
}

static b2Body* makeQuadBody(PhysicsContext& ctx, b2BodyType type, bool allowSleep, const Vec2& position,
                            const Vec2 (&corners)[4], const b2FixtureDef& base) {
  b2BodyDef bd;
  bd.type = type;
  bd.allowSleep = allowSleep;
  bd.position.Set(static_cast<float>(position.x), static_cast<float>(position.y));
  // Dynamic bodies start disabled, so the chain does not fall or swing while it is being built;
  // onBridgeVisibilityChange enables them later. The damping calms the swinging of the planks.
  if (type == b2_dynamicBody) {
    bd.linearDamping = 1;
    bd.angularDamping = 1;
    bd.enabled = false;
  }
  b2Body* body = ctx.createBody(bd);
  b2Vec2 pts[4];
  for (int i = 0; i < 4; ++i) pts[i].Set(static_cast<float>(corners[i].x), static_cast<float>(corners[i].y));
  // The shape lives on this stack frame, so the fixture definition's pointer to it is valid only
  // until the function returns. Set builds the convex hull itself, so the winding of the corners
  // does not matter.
  b2PolygonShape shape;
  shape.Set(pts, 4);
  b2FixtureDef fd = base;
  fd.shape = &shape;
  ctx.createFixture(body, fd);
  return body;
}

b2Body* BridgeGadget::createAnchorBody(const Vec2& vertLeft, const Vec2& vertRight, std::vector<BodyHandle>& out) {
  Vec2 l = vertLeft, r = vertRight;
  setVertsToOrigin(l, r);
  // With y pointing down, adding 1 to y gives the block a depth of 1 m below its top edge.
  const Vec2 corners[4] = {l, r, G::add(r, {0, 1}), G::add(l, {0, 1})};
  b2FixtureDef fd;
  fd.density = 1;
  fd.friction = 1;
  fd.restitution = 0.1f;
  fd.filter.groupIndex = PhysicsContext::CAR_GROUP_INDEX;
  PhysicsContext& ctx = *PhysicsContext::Instance();
  b2Body* body = makeQuadBody(ctx, b2_staticBody, false, vertLeft, corners, fd);
  out.push_back(ctx.handleOf(body));
  return body;
}

b2Body* BridgeGadget::createBridgeSegmentBody(const Vec2& vertLeft, const Vec2& vertRight,
                                              std::vector<BodyHandle>& out) {
  Vec2 l = vertLeft, r = vertRight;
  setVertsToOrigin(l, r);
  // The direction has unit length before it is turned, so multiplying it by PLANK_THICKNESS gives
  // metres. The two vertices must differ: equal points give a zero vector and a quad without area.
  const Vec2 n = TrackMeshDirections::get90DegreeRotation(G::unit(G::sub(r, l)));
  const Vec2 corners[4] = {l, r, G::add(r, G::mul(n, PLANK_THICKNESS)), G::add(l, G::mul(n, PLANK_THICKNESS))};
  b2FixtureDef fd;
  fd.density = 10;
  fd.friction = 1;
  fd.restitution = 0;
  fd.filter.groupIndex = PhysicsContext::TRACK_GROUP_INDEX;
  fd.filter.categoryBits = PhysicsContext::TRACK_CATEGORY_BIT;
  PhysicsContext& ctx = *PhysicsContext::Instance();
  b2Body* body = makeQuadBody(ctx, b2_dynamicBody, true, vertLeft, corners, fd);
  out.push_back(ctx.handleOf(body));
  return body;
}

platform::DisplayObjectPtr BridgeGadget::getUserDataForBridgeSegment(double width) {
  auto view = GadgetAnimation::picture("ingame", "trackbridge");
  const platform::Rectangle b = GadgetAnimation::ownBounds(*view);
  // The empty placeholder picture has no size, and the check keeps it from causing a division by
  // zero. At 30 pixels per metre a width of 2 gives a picture 60 pixels wide and 30 high, which
  // matches the 1 m thickness.
  if (b.width > 0 && b.height > 0) {
    view->setScaleX(static_cast<float>(width * 30 / b.width));
    view->setScaleY(static_cast<float>(30 / b.height));
  }
  view->setPivotX(0);
  view->setPivotY(0);
  return view;
}

// Puts the hinge halfway between the two centres of mass: centres at (2, 1) and (4, 1) give h =
// (1, 0) and a hinge at (3, 1). For a static anchor Box2D reports the body's origin as its centre.
// Joined bodies do not collide with each other, so their touching edges cannot push the chain
// apart. Box2D destroys the joint along with either body, so no reference to it is kept.
void BridgeGadget::connectBodys(b2Body* bodyLeft, b2Body* bodyRight) {
  const b2Vec2 h = 0.5f * (bodyRight->GetWorldCenter() - bodyLeft->GetWorldCenter());
  b2RevoluteJointDef jd;
  jd.Initialize(bodyLeft, bodyRight, bodyLeft->GetWorldCenter() + h);
  jd.collideConnected = false;
  PhysicsContext::Instance()->world()->CreateJoint(&jd);
}

// The first and last segments must have at least one sub-vertex, because front() and back() are
// read without a check. A chain of n planks gets n + 1 joints, counting those to the anchors.
void BridgeGadget::modifyTrack(const std::vector<CreatedTrackSegment*>& batch) {
  if (batch.empty()) return;
  PhysicsContext& ctx = *PhysicsContext::Instance();
  CreatedTrackSegment* first = batch.front();
  CreatedTrackSegment* last = batch.back();
  const Vec2 s = first->preperationTrackSegment()->subVerts().front();
  const Vec2 e = last->preperationTrackSegment()->subVerts().back();
  // The segments' visuals share ownership of the helpers, so a helper can outlive this gadget. The
  // weak pointer is tested before this is touched.
  std::weak_ptr<bool> alive = _alive;
  auto onVisibility = [this, alive](bool v) {
    if (!alive.expired()) onBridgeVisibilityChange(v);
  };

  b2Body* previous = createAnchorBody({s.x - 1, s.y}, s, first->managedBodys());
  _vhA = std::make_shared<IsVisibleHelper>(onVisibility);
  _vhA->setPosition(static_cast<float>(previous->GetPosition().x * 30),
                    static_cast<float>(previous->GetPosition().y * 30));
  first->visuals().push_back(_vhA);

  for (CreatedTrackSegment* segment : batch) {
    const std::vector<Vec2> v = segment->preperationTrackSegment()->subVerts();
    // A plank spans two steps of the sub-vertices and shares its end vertex with the next plank:
    // five vertices give planks 0-2 and 2-4. Fewer than three vertices give no plank.
    for (std::size_t i = 0; i + 2 < v.size(); i += 2) {
      b2Body* plank = createBridgeSegmentBody(v[i], v[i + 2], segment->unhandledBodys());
      auto picture = getUserDataForBridgeSegment(2);
      picture->setX(static_cast<float>(plank->GetPosition().x * 30));
      auto adapter = std::make_shared<BodyToDisplayObjectAdapter>(std::make_shared<DisplayObjectBodyView>(picture),
                                                                  "bridgesegment");
      // The slope is built into the plank's shape while the body's own angle starts at zero, so
      // the picture needs the slope as a fixed offset.
      adapter->setRotationOffset(MathHelper::getRotationRad(G::unit(G::sub(v[i + 2], v[i]))) + std::numbers::pi / 2);
      ctx.setUserData(plank, std::make_shared<ViewUserData>(adapter));
      segment->visuals().push_back(picture);
      _bridgeSegments.push_back(ctx.handleOf(plank));
      connectBodys(previous, plank);
      previous = plank;
    }
  }

  b2Body* right = createAnchorBody(e, {e.x + 1, e.y}, last->managedBodys());
  connectBodys(previous, right);
  _vhB = std::make_shared<IsVisibleHelper>(onVisibility);
  _vhB->setPosition(static_cast<float>(right->GetPosition().x * 30), static_cast<float>(right->GetPosition().y * 30));
  last->visuals().push_back(_vhB);
}

void BridgeGadget::onBridgeVisibilityChange(bool) {
  // The argument is ignored and both ends are asked again, because one end leaving the view must
  // not stop the planks while the other is still shown. During the build _vhB is still null and
  // counts as hidden.
  const bool active = (_vhA && _vhA->wasSetVisible()) || (_vhB && _vhB->wasSetVisible());
  PhysicsContext* ctx = PhysicsContext::Instance();
  // The segments hold the plank bodies too, so a body may be gone before its handle is; isLive
  // filters those out.
  for (const BodyHandle& plank : _bridgeSegments)
    if (ctx->isLive(plank)) ctx->setBodyEnabled(plank.body, active);
}

void BridgeGadget::dispose() {
  ReplacingGadgetTrackModel::dispose();
  // From here on a late visibility callback finds the flag expired and does nothing.
  _alive.reset();
  _vhA.reset();
  _vhB.reset();
  _bridgeSegments.clear();
}
