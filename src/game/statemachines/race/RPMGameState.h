#pragma once
#include <memory>

#include "helper/PerformanceHelper.h"
#include "model/EmitThunderParticleData.h"
#include "statemachines/race/RaceStateBase.h"

// The start lights with the rev game: one lamp a second while the player
// revs with the clutch held; lights out one second after the last lamp.
// A power inside the head-start window beams the car forward and launches it.
class RPMGameState : public RaceStateBase {
 public:
  const char* stateName() const override { return "RPMGame"; }
  static constexpr int RACELIGHT_SECONDS = 5;
  static constexpr int RACELIGHT_SECONDS_TUT = 3;

  using RaceStateBase::RaceStateBase;
  void enter(const std::any& data) override;
  void exit() override;
  void update(double dt) override;

  double elapsedTime() const { return _elapsed; }
  int lamps() const { return _lamps; }

 private:
  // The camera's follow smoothing while the car is beamed to its head start.
  static constexpr double HEADSTART_SMOOTHING = 0.02;
  double _savedSmoothing = 0;
  std::shared_ptr<EmitThunderParticleData> _thunder = std::make_shared<EmitThunderParticleData>();
  void frameWork(double dt);
  void onLightsOut();
  void headStart();
  // The tutorial's start event, once the race is on the screen.
  void announceToTheTutorial();

  double _elapsed = 0.0;  // s over every entry, so a pause loses nothing
  int _lamps = RACELIGHT_SECONDS;
  bool _lightsOut = false;
  bool _announced = false;  // the tutorial's start event was raised on this entry
  bool _trackSeen = false;  // the track stood on the screen at the previous update
  std::unique_ptr<PerformanceHelper> _performance;
};
