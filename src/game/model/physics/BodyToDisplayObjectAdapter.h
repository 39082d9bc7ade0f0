#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/utils/Vec2.h"
#include "model/physics/IBodyDisplayObject.h"

// Binds one display object to one body: the body's pose in metres becomes
// the view's position in pixels, its angle plus rotationOffset the view's rotation.
class BodyToDisplayObjectAdapter {
 public:
  BodyToDisplayObjectAdapter(std::shared_ptr<IBodyDisplayObject> connectDisplayObject, std::string id);

  // Metres, radians, radians per second.
  void setFromWorldCoords(double x, double y, double angle, double angularVelocity);
  // Pixels, radians, radians per second (ghost playback).
  void setFromPXCoords(double x, double y, double angle, double angularVelocity);
  // Releases the view unless dontDisposeView is set; a second call does nothing.
  void dispose();

  const Vec2& positionPX() const { return _positionPX; }              // pixels
  double rotation() const { return _rotation; }                       // radians, offset included
  std::optional<double> rotationVel() const { return _rotationVel; }  // rad/s, unset before the first pose
  const std::shared_ptr<IBodyDisplayObject>& connectedDO() const { return _connectedDO; }
  const std::string& id() const { return _id; }
  void setDontDisposeView(bool value) { _dontDisposeView = value; }
  double rotationOffset() const { return _rotationOffset; }  // radians
  void setRotationOffset(double value) { _rotationOffset = value; }

 private:
  Vec2 _positionPX;
  double _rotation = 0;
  std::optional<double> _rotationVel;
  double _rotationOffset = 0;
  std::string _id;
  double _worldScale;
  std::shared_ptr<IBodyDisplayObject> _connectedDO;
  bool _dontDisposeView = false;
};
