#pragma once
#include <map>

#include "controller/RaceListeners.h"
#include "controller/RaceServices.h"
#include "controller/car/ContactSurface.h"

class b2Body;
class AxleData;
class CarModel;
class CarModifierMap;

// Counts the car's ground contacts (touching pairs of shapes, not wheels):
// the chassis counts track bodies, the wheels track bodies and bridge
// planks. Also sets each wheel's friction when the active items change.
class TireController {
 public:
  TireController(CarModel& carModel, const RaceServices& services);
  ~TireController();

  void onBeginBodyContact(const ContactSurface& other);
  void onEndBodyContact(const ContactSurface& other);
  void onBeginTireContact(b2Body* wheel, const ContactSurface& other);
  void onEndTireContact(b2Body* wheel, const ContactSurface& other);

  // What "magcupdate" does: wheel friction from the path tires.friction,
  // each wheel's base friction as base and default.
  void applyModifiers(const CarModifierMap& map);

  int groundContactCounter() const { return _groundContactCounter; }
  void dispose();

 private:
  CarModel* _carModel;
  RaceListeners _listeners;
  std::map<b2Body*, AxleData*> _sensorBodyToAxle;
  bool _alive = true;
  int _groundContactCounter = 0;
};
