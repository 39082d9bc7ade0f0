#pragma once
#include "core/IUpdateable.h"
#include "controller/RaceServices.h"

class CarModel;
class AccelerationController;

// Asks for the revive when the car has stood still upside down for 2 s.
class CarRescueController : public IUpdateable {
 public:
  static constexpr double MAX_HELPLESS_TIME = 2.0;

  CarRescueController(CarModel& carModel, AccelerationController& acc, const RaceServices& services);
  void update(double timedelta) override;
  void dispose() {
    _car = nullptr;
    _acc = nullptr;
  }

 private:
  CarModel* _car;
  AccelerationController* _acc;
  RaceServices _services;
  double _helpless = MAX_HELPLESS_TIME;
};
