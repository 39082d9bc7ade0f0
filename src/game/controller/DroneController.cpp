/*
 * Moves a drone clip after the car and draws a short-lived beam from it to each debris piece
 * reported on the global event bus. The drone has to be added to a layer by onInitDone before
 * beams can appear, since a beam goes into the drone's own parent. A running beam is held in
 * _runningLasers together with its timer, whose callback hands the clip back through endLaser.
 * dispose returns the clips still in use and ends the listening.
 */
#include "controller/DroneController.h"

#include <algorithm>
#include <cmath>

#include "core/GlobalEventDispatcher.h"
#include "core/pool/ObjectPoolID.h"
#include "core/pool/ObjectPoolProvider.h"
#include "core/utils/MathHelper.h"
#include "model/car/CarModel.h"
#include "model/physics/gadgets/GadgetAnimation.h"

DroneController::DroneController(const CarModel& car,
                                 std::function<platform::DisplayObjectContainer*()> foregroundLayer)
    : _car(&car), _foregroundLayer(std::move(foregroundLayer)) {
  // Without the clip pools (a race without a display) the drone flies unseen.
  if (ObjectPoolProvider::Instance().hasPool(ObjectPoolID::ANIMATION_DRONE)) {
    _droneView = GadgetAnimation::takeClip(ObjectPoolID::ANIMATION_DRONE);
  }
  if (_droneView) GadgetAnimation::centrePivot(*_droneView);
  // The listener is registered with this as its owner key, and dispose uses the same key to remove
  // it. An event whose data is not a DisplayObjectPtr is ignored.
  GlobalEventDispatcher::Instance().addEventListener("ks_debris_dest", this, [this](platform::Event& e) {
    if (const auto* piece = std::any_cast<platform::DisplayObjectPtr>(&e.data)) onDebrisDestroyed(*piece);
  });
}

DroneController::~DroneController() { dispose(); }

void DroneController::onInitDone() {
  platform::DisplayObjectContainer* layer = _foregroundLayer ? _foregroundLayer() : nullptr;
  if (layer && _droneView) layer->addChild(_droneView);
}

// The step is a share of the gap per call, whatever the time passed: 100 px away, the drone moves
// 6 px and 94 remain.
void DroneController::update(double) {
  if (!_droneView || !_car) return;
  const double tx = _car->bodyPixelX();
  const double ty = _car->bodyPixelY() + DRONE_OFFSET_Y;
  const double x = _droneView->x();
  const double y = _droneView->y();
  _droneView->setX(static_cast<float>(x + (tx - x) * DRONE_FOLLOW_SMOOTHING));
  _droneView->setY(static_cast<float>(y + (ty - y) * DRONE_FOLLOW_SMOOTHING));
}

void DroneController::onDebrisDestroyed(const platform::DisplayObjectPtr& piece) {
  if (!_droneView || !piece) return;
  platform::DisplayObjectContainer* layer = _droneView->parent();
  if (!layer) return;  // the track is not built yet
  const double dx = piece->x() - _droneView->x();
  const double dy = piece->y() - _droneView->y();
  const double length = std::sqrt(dx * dx + dy * dy);
  // A piece exactly at the drone's position has no direction, so a fixed one avoids dividing by
  // zero.
  const Vec2 direction = length > 0 ? Vec2{dx / length, dy / length} : Vec2{0, 1};

  if (!ObjectPoolProvider::Instance().hasPool(ObjectPoolID::ANIMATION_LASER)) return;
  auto pooled = ObjectPoolProvider::Instance().getNextObjectFromPool(ObjectPoolID::ANIMATION_LASER);
  auto beam = std::dynamic_pointer_cast<platform::DisplayObject>(pooled);
  if (!beam) return;
  const platform::Rectangle b = GadgetAnimation::ownBounds(*beam);
  // With the pivot at the middle of its top edge, the beam starts at the drone and turns about
  // that point.
  beam->setPivotX(b.width * 0.5f);
  beam->setPivotY(0);
  beam->setPosition(_droneView->x(), _droneView->y());
  // A pooled beam can still carry its last rotation. It is cleared first so that the height is set
  // along the beam's own axis, and the real angle follows.
  beam->setRotation(0);
  if (b.height > 0) beam->setHeight(static_cast<float>(length));
  beam->setRotation(static_cast<float>(MathHelper::getRotationRad(direction)));
  layer->addChild(beam);
  // Moving the drone to the last index draws it over the beam just added.
  layer->setChildIndex(_droneView.get(), layer->numChildren() - 1);

  auto data = std::make_unique<LaserData>();
  LaserData* raw = data.get();
  data->laser = beam;
  data->timer = std::make_unique<STimer>(LASER_TIME, [this](const std::any& d) {
    if (const auto* p = std::any_cast<LaserData*>(&d)) endLaser(*p);
  });
  data->timer->setData(raw);
  // The entry must be in the list before the timer starts, because endLaser ignores data it can't
  // find there. The raw pointer stays valid when the vector grows, as only the unique_ptr moves.
  _runningLasers.push_back(std::move(data));
  raw->timer->start();
}

void DroneController::endLaser(LaserData* data) {
  auto it =
      std::find_if(_runningLasers.begin(), _runningLasers.end(), [data](const auto& l) { return l.get() == data; });
  if (it == _runningLasers.end()) return;
  // Ownership moves to a local first, so the data outlives its list entry while the clip and timer
  // are released.
  std::unique_ptr<LaserData> laser = std::move(*it);
  _runningLasers.erase(it);
  GadgetAnimation::returnView(laser->laser);
  laser->laser.reset();
  laser->timer->dispose();
  laser->timer.reset();
}

void DroneController::dispose() {
  if (_disposed) return;
  _disposed = true;
  // With the listener gone first, no new beam can join the list while it is being emptied.
  GlobalEventDispatcher::Instance().removeEventListener("ks_debris_dest", this);
  for (auto& laser : _runningLasers) {
    GadgetAnimation::returnView(laser->laser);
    if (laser->timer) laser->timer->dispose();
  }
  _runningLasers.clear();
  if (_droneView) GadgetAnimation::returnView(_droneView);
  _droneView.reset();
  _car = nullptr;
}
