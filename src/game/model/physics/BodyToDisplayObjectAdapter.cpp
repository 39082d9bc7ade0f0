/*
 * Converts a body's pose from metres to pixels, keeps the latest one and passes it on to the
 * connected view. Both entry points end in setFromPXCoords, so the rotation offset is applied in
 * one place.
 */
#include "model/physics/BodyToDisplayObjectAdapter.h"

#include "context/PhysicsContext.h"

BodyToDisplayObjectAdapter::BodyToDisplayObjectAdapter(std::shared_ptr<IBodyDisplayObject> connectDisplayObject,
                                                       std::string id)
    : _id(std::move(id)), _worldScale(PhysicsContext::WORLD_SCALE), _connectedDO(std::move(connectDisplayObject)) {}

void BodyToDisplayObjectAdapter::setFromWorldCoords(double x, double y, double angle, double angularVelocity) {
  setFromPXCoords(x * _worldScale, y * _worldScale, angle, angularVelocity);
}

void BodyToDisplayObjectAdapter::setFromPXCoords(double x, double y, double angle, double angularVelocity) {
  _positionPX.x = x;
  _positionPX.y = y;
  // An angle of 1.0 with an offset of 0.5 is stored and shown as 1.5.
  _rotation = angle + _rotationOffset;
  _rotationVel = angularVelocity;
  if (_connectedDO) _connectedDO->setPose(_positionPX.x, _positionPX.y, _rotation);
}

void BodyToDisplayObjectAdapter::dispose() {
  if (!_connectedDO) return;
  if (!_dontDisposeView) _connectedDO->releaseView();
  // Dropping the pointer is what makes a second dispose return early.
  _connectedDO.reset();
  _positionPX = Vec2{};
}
