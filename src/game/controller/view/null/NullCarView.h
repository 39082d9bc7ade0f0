#pragma once
#include <memory>
#include <vector>

#include "controller/view/ICarView.h"
#include "controller/view/null/NullRaceDisplayObject.h"

class CarModel;

// Headless car view: like the real one it gives the car its chassis adapter
// ("b") and one wheel adapter per tire (the tire ids, tire order), and keeps
// the jet and lean flags the race set last.
class NullCarView : public ICarView {
 public:
  NullCarView() = default;
  explicit NullCarView(CarModel& carModel);

  void setIsAccellerating(bool on) override { accellerating = on; }
  void setIsBackflipping(bool on) override { backflipping = on; }
  void setIsFrontFlipping(bool on) override { frontflipping = on; }
  void setIsSpecialAbility(bool on) override { special = on; }
  void toggleAllTiresDown(bool on) override { allTiresDown = on; }
  void setEngineRPMPercent(double percent) override { rpmPercent = percent; }
  void updateVelocityVisuals(double, double, double, double, double, int state) override { carState = state; }
  void update(double) override {}
  IRaceDisplayObject& bodyView() override { return *body; }

  bool accellerating = false, backflipping = false, frontflipping = false, special = false;
  bool allTiresDown = false;
  double rpmPercent = 0.0;
  int carState = 0;
  std::shared_ptr<NullRaceDisplayObject> body = std::make_shared<NullRaceDisplayObject>();
  std::vector<std::shared_ptr<NullRaceDisplayObject>> wheels;
};
