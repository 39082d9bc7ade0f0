#include "model/car/CarModel.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "controller/view/ICarView.h"
#include "controller/view/IRaceDisplayObject.h"

CarModel::CarModel(std::vector<std::string> tireIds, double windowWidth)
    : _maxCameraOffset(0.2 * windowWidth) {
  for (auto& id : tireIds) _axleDatas.emplace_back(std::move(id));
}

AxleData* CarModel::getAxleDataForId(const std::string& tireId) {
  for (auto& a : _axleDatas) {
    if (a.id() == tireId) return &a;
  }
  return nullptr;
}

void CarModel::update(double) {
  if (_carView) _globalPosition = _carView->bodyView().globalPosition();
}

void CarModel::dispose() {
  for (auto& a : _axleDatas) a.dispose();
  _axleDatas.clear();
  _carView = nullptr;
  _carBody = nullptr;
}

double CarModel::bodyPixelX() const {
  return _carBody ? static_cast<double>(_carBody->GetPosition().x) * WORLD_SCALE : 0.0;
}

double CarModel::bodyPixelY() const {
  return _carBody ? static_cast<double>(_carBody->GetPosition().y) * WORLD_SCALE : 0.0;
}

double CarModel::x() const {
  return bodyPixelX() +
         std::clamp(-WORLD_SCALE * _velocityX, -2.0 * _maxCameraOffset, _maxCameraOffset);
}

double CarModel::y() const { return bodyPixelY(); }

double CarModel::rotation() const {
  return _carBody ? static_cast<double>(_carBody->GetAngle()) : 0.0;
}
