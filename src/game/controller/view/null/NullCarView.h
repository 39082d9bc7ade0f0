#pragma once
#include "controller/view/ICarView.h"
#include "controller/view/null/NullRaceDisplayObject.h"

// Headless car view: keeps the jet and lean flags the race set last.
class NullCarView : public ICarView {
 public:
  void setIsAccellerating(bool on) override { accellerating = on; }
  void setIsBackflipping(bool on) override { backflipping = on; }
  void setIsFrontFlipping(bool on) override { frontflipping = on; }
  void setIsSpecialAbility(bool on) override { special = on; }
  void toggleAllTiresDown(bool on) override { allTiresDown = on; }
  void setEngineRPMPercent(double percent) override { rpmPercent = percent; }
  void updateVelocityVisuals(double, double, double, double, double, int state) override {
    carState = state;
  }
  void update(double) override {}
  IRaceDisplayObject& bodyView() override { return body; }

  bool accellerating = false, backflipping = false, frontflipping = false, special = false;
  bool allTiresDown = false;
  double rpmPercent = 0.0;
  int carState = 0;
  NullRaceDisplayObject body;
};
