/*
 * Keeps the race state of one car and answers where it is on the track and where the camera should
 * look. Positions come from the chassis adapter if there is one, else from the physics body, else
 * they are 0. The view and physics pointers are borrowed, while adapters and the definition are
 * shared; dispose lets go of them all.
 */
#include "model/car/CarModel.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "controller/view/ICarView.h"
#include "context/PhysicsContext.h"
#include "controller/view/IRaceDisplayObject.h"
#include "model/physics/BodyToDisplayObjectAdapter.h"
#include "model/car/CarDefinition.h"

CarModel::CarModel(std::vector<std::string> tireIds, double windowWidth) : _maxCameraOffset(0.2 * windowWidth) {
  for (auto& id : tireIds) _axleDatas.emplace_back(std::move(id));
}

CarModel::CarModel(std::shared_ptr<CarDefinition> def, double windowWidth)
    : _carDefinition(std::move(def)), _maxCameraOffset(0.2 * windowWidth) {
  if (!_carDefinition) return;
  // A null tire still gets a record, with an empty id, so axle records and tires keep matching
  // indexes.
  for (const auto& t : _carDefinition->tires()) {
    _axleDatas.emplace_back(t ? t->tireId().value_or("") : std::string());
  }
}

// The pointer leads into the vector, so it is invalid once _axleDatas grows or is cleared. With
// duplicate ids the first record wins.
AxleData* CarModel::getAxleDataForId(const std::string& tireId) {
  for (auto& a : _axleDatas) {
    if (a.id() == tireId) return &a;
  }
  return nullptr;
}

void CarModel::update(double) {
  // Without a view the last known position is kept.
  if (_carView) _globalPosition = _carView->bodyView().globalPosition();
}

std::shared_ptr<BodyToDisplayObjectAdapter> CarModel::getTireAdapterForId(const std::string& id) const {
  for (const auto& a : _tireAdapters) {
    if (a && a->id() == id) return a;
  }
  return nullptr;
}

void CarModel::clearTireAdapters() {
  for (auto& a : _tireAdapters) {
    // Adapters are disposed explicitly because other owners may keep them alive after the vector
    // is cleared.
    if (a) a->dispose();
  }
  _tireAdapters.clear();
}

void CarModel::dispose() {
  for (auto& a : _axleDatas) a.dispose();
  if (_bodyAdapter) _bodyAdapter->dispose();
  _bodyAdapter.reset();
  clearTireAdapters();
  _axleDatas.clear();
  // These three are only forgotten, not destroyed; their owners must free them.
  _carView = nullptr;
  _carBody = nullptr;
  _bodyFixture = nullptr;
  _carDefinition.reset();
}

double CarModel::bodyPixelX() const {
  if (_bodyAdapter) return _bodyAdapter->positionPX().x;
  // The physics body works in metres, so its position is scaled to track pixels.
  return _carBody ? static_cast<double>(_carBody->GetPosition().x) * PhysicsContext::WORLD_SCALE : 0.0;
}

double CarModel::bodyPixelY() const {
  if (_bodyAdapter) return _bodyAdapter->positionPX().y;
  return _carBody ? static_cast<double>(_carBody->GetPosition().y) * PhysicsContext::WORLD_SCALE : 0.0;
}

double CarModel::x() const {
  return bodyPixelX() +
         std::clamp(-PhysicsContext::WORLD_SCALE * _velocityX, -2.0 * _maxCameraOffset, _maxCameraOffset);
}

double CarModel::y() const { return bodyPixelY(); }

double CarModel::rotation() const {
  if (_bodyAdapter) return _bodyAdapter->rotation();
  return _carBody ? static_cast<double>(_carBody->GetAngle()) : 0.0;
}

double CarModel::chassisAngle() const { return _carBody ? static_cast<double>(_carBody->GetAngle()) : 0.0; }
