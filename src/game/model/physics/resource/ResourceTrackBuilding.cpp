/*
 * Runs a destructible building on the track, from placement through its burst to the removal of
 * the last debris piece. initialize creates the building and its debris bodies up front;
 * onDestroyTrigger enables the debris, gives each piece a view, removes the building body and
 * registers for updates. update then takes the pieces away one at a time until none are left and
 * unregisters itself. The body and view lists are filled and emptied in step, and dispose cleans
 * up from any of these stages.
 */
#include "model/physics/resource/ResourceTrackBuilding.h"

#include <box2d/b2_circle_shape.h>

#include "context/PhysicsContext.h"
#include "context/UpdateCycleHook.h"
#include "core/GlobalEventDispatcher.h"
#include "core/utils/MathHelper.h"
#include "core/utils/OccludingSidescroller.h"
#include "core/utils/TrackData.h"
#include "factory/ResourceBuildingFactory.h"
#include "model/CreatedTrackSegment.h"
#include "model/physics/DisplayObjectBodyView.h"
#include "model/physics/ViewUserData.h"
#include "model/physics/gadgets/GadgetAnimation.h"
#include "model/physics/gadgets/GadgetGeometry.h"

using G = GadgetGeometry;

// An owned value counts only together with hasDrone. A value of 0.2 removes the first piece after
// 0.6 s and the others 0.2 s apart. The settings are static, so a building that is already
// shedding debris picks up a new interval at its next removal.
void ResourceTrackBuilding::setDebrisTiming(bool hasDrone, std::optional<double> ownedDroneValue) {
  if (hasDrone && ownedDroneValue) {
    REMOVE_NEXT_DEBRIS = *ownedDroneValue;
  } else if (hasDrone) {
    REMOVE_NEXT_DEBRIS = 0.1;
  } else {
    REMOVE_NEXT_DEBRIS = REMOVE_NEXT_DEBRIS_DEFAULT;
  }
  REMOVE_DEBRIS_DELAY = 3 * REMOVE_NEXT_DEBRIS;
}

// Sizes are in pixels at 30 per metre: radius 3 gives a building of 180 and debris of 60. _radius
// must stay declared before both sizes, since members are initialized in declaration order.
ResourceTrackBuilding::ResourceTrackBuilding(int index, const Vec2& offset, bool isShowRoom)
    : ObjectTrackModel(index, isShowRoom),
      _offset(offset),
      _buildingSize(2 * _radius * 30),
      _debrisSize(_radius / 3 * 2 * 30) {}

ResourceTrackBuilding::~ResourceTrackBuilding() { dispose(); }

// Gives the zero vector once the building body is gone, so after the burst this no longer tells
// where the building stood.
Vec2 ResourceTrackBuilding::position() const {
  PhysicsContext* ctx = PhysicsContext::Instance();
  if (!ctx || !ctx->isLive(_buildingBody)) return Vec2{};
  const b2Vec2 p = _buildingBody.body->GetPosition();
  return {p.x, p.y};
}

void ResourceTrackBuilding::initialize(CreatedTrackSegment& cts, const TrackData& trackData) {
  PhysicsContext* ctx = PhysicsContext::Instance();
  const Vec2 c = trackData.getCenterPointForIndex(_indexPosition);
  const Vec2 u = MathHelper::getVectorFromRadians(trackData.getRotationForIndex(_indexPosition));
  // The building stands at the segment's centre, moved by the track's rotation vector plus the
  // offset from the constructor.
  _positionOffset = G::add(u, _offset);
  const Vec2 position = G::add(c, _positionOffset);

  _buildingView = ResourceBuildingFactory::getBuildingView(_buildingSize);
  cts.pooledVisuals().push_back(_buildingView);
  GadgetAnimation::centrePivot(*_buildingView);

  b2CircleShape circle;
  circle.m_radius = static_cast<float>(_radius);
  b2Body* body = ctx->addBody(position, circle, 1, 1, 1, b2_staticBody);
  auto adapter = std::make_shared<BodyToDisplayObjectAdapter>(std::make_shared<DisplayObjectBodyView>(_buildingView),
                                                              "resource" + std::to_string(_indexPosition));
  ctx->setUserData(body, std::make_shared<ViewUserData>(adapter));
  _buildingView->setPosition(static_cast<float>(position.x * 30), static_cast<float>(position.y * 30));
  _buildingBody = ctx->handleOf(body);
  cts.managedBodys().push_back(_buildingBody);

  // Unlike the building body, the debris is not added to the segment's managedBodys, so update and
  // dispose have to destroy it.
  for (b2Body* debris : ResourceBuildingFactory::getDebrisBodies(position, _radius / 4, DEBRIS_COUNT, DEBRIS_DISTANCE))
    _debrisBodys.push_back(ctx->handleOf(debris));
}

void ResourceTrackBuilding::onDestroyTrigger() {
  if (_disposed) return;
  PhysicsContext* ctx = PhysicsContext::Instance();
  // The debris clips join the layer that holds the building's view. If there is no such layer, the
  // pieces still exist as bodies but are not added to a display list.
  auto* layer = _buildingView ? dynamic_cast<OccludingSidescroller*>(_buildingView->parent()) : nullptr;
  for (std::size_t k = 0; k < _debrisBodys.size(); ++k) {
    const BodyHandle& debris = _debrisBodys[k];
    if (!ctx->isLive(debris)) {
      // The empty entry keeps views and bodies at matching indexes, which update relies on when it
      // pops both from the back.
      _debrisViews.push_back(nullptr);
      continue;
    }
    ctx->setBodyEnabled(debris.body, true);
    auto clip = ResourceBuildingFactory::getDebriesView(_debrisSize);
    GadgetAnimation::centrePivot(*clip);
    auto adapter = std::make_shared<BodyToDisplayObjectAdapter>(std::make_shared<DisplayObjectBodyView>(clip),
                                                                "orb_mini" + std::to_string(k));
    ctx->setUserData(debris.body, std::make_shared<ViewUserData>(adapter));
    const b2Vec2 p = debris.body->GetPosition();
    adapter->setFromWorldCoords(p.x, p.y, 0, 0);
    if (layer) layer->addChild(clip);
    _debrisViews.push_back(clip);
  }
  if (layer) layer->updateVisibleForced();

  auto& bus = GlobalEventDispatcher::Instance();
  if (_buildingView) _emitThunderData->position = std::make_shared<Vec2>(Vec2{_buildingView->x(), _buildingView->y()});
  // One data object serves all thunder events, with count 15 for the burst and 3 per piece. A
  // listener that keeps it will see later values.
  _emitThunderData->count = 15;
  bus.dispatchEventWith("tpthunder", false, _emitThunderData);
  bus.dispatchEventWith("partcol", false, platform::DisplayObjectPtr(_buildingView));
  ctx->destroyBody(_buildingBody);

  _nextDebrisTime = REMOVE_DEBRIS_DELAY;
  // Registers only once. Without an update cycle the pieces stay until dispose.
  if (!_cycle && (_cycle = UpdateCycleHook::get())) _cycle->registerForUpdateCycle(this);
}

void ResourceTrackBuilding::update(double timedelta) {
  _nextDebrisTime -= timedelta;
  // With the default timing the first piece goes after 0.9 s and the eighth after 0.9 + 7 * 0.3 =
  // 3.0 s at the earliest.
  if (_nextDebrisTime > 0) return;
  if (!_debrisBodys.empty()) {
    PhysicsContext::Instance()->destroyBody(_debrisBodys.back());
    // The timer is set anew rather than added to, so a long frame removes one piece and its
    // overshoot is dropped.
    _nextDebrisTime = REMOVE_NEXT_DEBRIS;
    _debrisBodys.pop_back();
    std::shared_ptr<PoolableClip> clip;
    if (!_debrisViews.empty()) {
      clip = _debrisViews.back();
      _debrisViews.pop_back();
    }
    if (clip) _emitThunderData->position = std::make_shared<Vec2>(Vec2{clip->x(), clip->y()});
    _emitThunderData->count = 3;
    auto& bus = GlobalEventDispatcher::Instance();
    bus.dispatchEventWith("ks_debris_dest", false, platform::DisplayObjectPtr(clip));
    bus.dispatchEventWith("tpthunder", false, _emitThunderData);
  }
  // Runs in the same call that removed the last piece, so no idle update follows.
  if (_debrisBodys.empty() && _cycle) {
    _cycle->unregisterForUpdateCycle(this);
    _cycle = nullptr;
  }
}

void ResourceTrackBuilding::dispose() {
  // Makes repeated calls harmless; the destructor calls dispose again after an explicit one.
  if (_disposed) return;
  _disposed = true;
  ObjectTrackModel::dispose();
  // The cycle holds a raw pointer to this object and must let go of it before the object is freed.
  if (_cycle) {
    _cycle->unregisterForUpdateCycle(this);
    _cycle = nullptr;
  }
  if (_emitThunderData) _emitThunderData->dispose();
  // Pieces still in the world go with their track, so a preview or a torn
  // down track leaves nothing behind.
  if (PhysicsContext* ctx = PhysicsContext::Instance())
    for (const BodyHandle& debris : _debrisBodys) ctx->destroyBody(debris);
  _debrisBodys.clear();
  _debrisViews.clear();
  _buildingBody = BodyHandle{};
  _buildingView.reset();
  _positionOffset = Vec2{};
}
