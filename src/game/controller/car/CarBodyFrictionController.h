#pragma once
#include "core/IUpdateable.h"
#include "controller/RaceListeners.h"
#include "controller/RaceServices.h"

class b2Body;
class b2Fixture;

// The chassis slides without friction while the car is roughly upright and
// grips with its own friction on its side or roof; while all tires are down
// the chassis collides only with debris.
class CarBodyFrictionController : public IUpdateable {
 public:
  CarBodyFrictionController(b2Body& carBody, b2Fixture& bodyFixture, const RaceServices& services);
  void update(double timedelta) override;
  void dispose();

  void setCollisionsWithTrack(bool on);

 private:
  RaceListeners _listeners;
  b2Body* _carBody;
  b2Fixture* _bodyFixture;
  float _origFriction;
};
