#pragma once
#include <memory>

#include "controller/view/IRaceStartLights.h"
#include "ui/racelight/RPMGameView.h"
#include "ui/racelight/RaceLightSignal.h"

// The start lights and the rev meter on the UI layer, driven by the
// start-lights state's clock.
class GameStartLights : public IRaceStartLights {
 public:
  static constexpr double SCALE_FACTOR = 0.5;

  ~GameStartLights() override;
  void show(int lamps, bool withMeter, const AccelerationController* acc, const CarDefinition* def) override;
  void setElapsed(double seconds, double dt) override;
  void hide() override;

  RaceLightSignal* signal() const { return _signal.get(); }
  RPMGameView* meter() const { return _meter.get(); }

 private:
  std::shared_ptr<RaceLightSignal> _signal;
  std::shared_ptr<RPMGameView> _meter;
};
