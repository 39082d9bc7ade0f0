/*
 * Places a sensor body with an orb picture at the track and lets the first fitting wheel contact
 * strike the linked building. initialize() makes the body, both clips and the timer; setBuilding()
 * must have named the target before the contact for the bolt to show. The contact runs
 * onSensorTrigger(), which starts the timer, and its end runs onDestroyDelay(), which clears the
 * bolt and tells the building. dispose() may come between these steps, hence the null checks and
 * the _alive token.
 */
#include "view/racetrack/DestroyTrigger.h"

#include <cmath>
#include <numbers>

#include <box2d/b2_polygon_shape.h>

#include "context/PhysicsContext.h"
#include "context/LayerContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/pool/ObjectPoolID.h"
#include "core/utils/MathHelper.h"
#include "core/utils/TrackData.h"
#include "model/CreatedTrackSegment.h"
#include "model/physics/DisplayObjectBodyView.h"
#include "model/physics/VisibleSensorUserData.h"
#include "model/physics/gadgets/GadgetAnimation.h"
#include "model/physics/gadgets/GadgetGeometry.h"
#include "model/physics/resource/ResourceTrackBuilding.h"
#include "sfx/SoundContext.h"
#include "ui/SpritePoolChildSafe.h"

using G = GadgetGeometry;

DestroyTrigger::DestroyTrigger(int index, const Vec2& offset, bool isShowRoom)
    : ObjectTrackModel(index, isShowRoom), _offset(offset) {}

DestroyTrigger::~DestroyTrigger() { dispose(); }

// A gadget of another type fails the cast and leaves no building: a contact then still plays the
// sound and sends the events, but draws no bolt and bursts nothing. The pointer is not owned, so
// the building must outlive its use here.
void DestroyTrigger::setBuilding(ITrackGadget* building) { _building = dynamic_cast<ResourceTrackBuilding*>(building); }

void DestroyTrigger::initialize(CreatedTrackSegment& cts, const TrackData& trackData) {
  PhysicsContext* ctx = PhysicsContext::Instance();
  const G g = G::chordFrame(trackData, _indexPosition);
  const auto& v = trackData.getDetailVertsForIndex(_indexPosition);
  // The middle of the segment's first and last vertex: (10, 4) and (14, 6) give (12, 5). Moved
  // 1.35 against a normal of (0, 1), with no offset, the orb sits at (12, 3.65). A segment without
  // vertices uses the chord frame's point instead.
  const Vec2 m = v.empty() ? g.c : G::add(*v.front(), G::mul(G::sub(*v.back(), *v.front()), 0.5));
  const Vec2 position = G::add(G::sub(m, G::mul(g.n, 1.35)), _offset);

  b2PolygonShape box;
  // Box2D takes half extents, so the sensor measures 3 by 3.
  box.SetAsBox(1.5f, 1.5f);
  b2FixtureDef fd;
  fd.shape = &box;
  fd.filter.categoryBits = PhysicsContext::TRACK_CATEGORY_BIT;

  _sensorView = GadgetAnimation::takeClip(ObjectPoolID::ANIMATION_TRIGGER);
  GadgetAnimation::fitInto(*_sensorView, 135, 135);
  GadgetAnimation::centrePivot(*_sensorView);
  cts.pooledVisuals().push_back(_sensorView);

  // The callback holds a plain this and the body is listed with the segment, so a contact could
  // come after dispose(). The weak token has expired by then and the contact is ignored.
  std::weak_ptr<bool> alive = _alive;
  auto adapter = std::make_shared<BodyToDisplayObjectAdapter>(std::make_shared<DisplayObjectBodyView>(_sensorView),
                                                              "resource_sens");
  _sensorBody = ctx->addSensor(
      position, fd, {},
      [this, alive](PhysicsUserData*, PhysicsUserData* other, b2Body*, b2Body* own) {
        if (!alive.expired()) onSensorTrigger(other, own);
      },
      nullptr, adapter);
  // Places the picture at once; the bolt's container below copies its x and y, so this has to come
  // first.
  adapter->setFromWorldCoords(position.x, position.y, 0, 0);
  ctx->setBodyTransform(_sensorBody, position, trackData.getRotationForIndex(_indexPosition));
  if (isShowRoom()) {
    // Nobody drives in the preview: the orb stays off, and goes with its track.
    ctx->setBodyEnabled(_sensorBody, false);
    cts.unhandledBodys().push_back(ctx->handleOf(_sensorBody));
  } else {
    cts.managedBodys().push_back(ctx->handleOf(_sensorBody));
  }

  _thunderCont = std::make_shared<SpritePoolChildSafe>();
  _thunderCont->setPosition(_sensorView->x(), _sensorView->y());
  _thunderAni = GadgetAnimation::takeClip(ObjectPoolID::ANIMATION_THUNDER);
  _thunderAni->setFps(24);
  _thunderCont->addChild(_thunderAni);
  _thunderAni->setVisible(false);
  cts.visuals().push_back(_thunderCont);

  // Only created here; the contact starts it. The callback's plain this holds because dispose()
  // ends the timer with the object.
  _destroyDelay = std::make_unique<STimer>(DESTROY_DELAY, [this](const std::any&) { onDestroyDelay(); });
}

void DestroyTrigger::onSensorTrigger(PhysicsUserData* otherUserData, b2Body* myBody) {
  if (_triggerOnlyOnce) return;
  auto* wheel = dynamic_cast<VisibleSensorUserData*>(otherUserData);
  // Other contacts return before the flag is set, so they do not use up the trigger.
  if (!wheel || wheel->sensorId() != std::string("trigger")) return;
  auto& bus = GlobalEventDispatcher::Instance();
  bus.dispatchEventWith("tutorial.orbvisible");
  _triggerOnlyOnce = true;
  PhysicsContext::Instance()->destroyBody(myBody);

  if (_building && _building->buildingView() && _sensorView && _thunderAni) {
    const auto& b = *_building->buildingView();
    // The vector from orb to building: an orb at (100, 300) and a building at (400, -100) give
    // (300, -400), so the bolt becomes 500 long.
    Vec2 w{b.x() - _sensorView->x(), b.y() - _sensorView->y()};
    const double length = G::length(w);
    w = G::unit(w);
    // Measured before the stretch, as the pivot is in the clip's own units. With the pivot in the
    // middle of the left edge, the bolt grows out of the orb when its width is set.
    const platform::Rectangle own = GadgetAnimation::ownBounds(*_thunderAni);
    _thunderAni->setPivotX(0);
    _thunderAni->setPivotY(own.height / 2);
    _thunderAni->setVisible(true);
    if (own.width > 0) _thunderAni->setWidth(static_cast<float>(length));
    _thunderAni->setRotation(static_cast<float>(MathHelper::getRotationRad(w) + std::numbers::pi / 2));
  }
  if (_destroyDelay) _destroyDelay->start();
  if (SoundContext* sound = SoundContext::Instance()) sound->playSound("EXPLOSION");
  bus.dispatchEventWith(ResourceTrackBuilding::DESTROYED);
  // The strength is 5 percent of the window's width: 50 for a width of 1000.
  bus.dispatchEventWith("ks_camshake", false, LayerContext::WINDOW_WIDTH * 0.05);
}

void DestroyTrigger::onDestroyDelay() {
  if (_destroyDelay) _destroyDelay->stop();
  if (_thunderCont) {
    // The bolt vanishes; the pooled clip is only detached, it goes back with the orb.
    if (_thunderAni) _thunderAni->removeFromParent();
    _thunderCont->removeFromParent();
    _thunderCont.reset();
  }
  // Told last, so nothing of this object is read after the building has reacted.
  if (_building) _building->onDestroyTrigger();
}

// The token and the timer go first, which cuts off both ways back into this object before its
// clips are released. The bolt's clip is returned to its pool here, whereas the orb was handed to
// the segment's pooled visuals and only the pointer is dropped.
void DestroyTrigger::dispose() {
  if (_disposed) return;
  _disposed = true;
  ObjectTrackModel::dispose();
  _alive.reset();
  if (_destroyDelay) _destroyDelay->dispose();
  _destroyDelay.reset();
  if (_thunderAni) GadgetAnimation::returnView(_thunderAni);
  _thunderAni.reset();
  if (_thunderCont) _thunderCont->removeFromParent();
  _thunderCont.reset();
  _sensorView.reset();
  _building = nullptr;
}
