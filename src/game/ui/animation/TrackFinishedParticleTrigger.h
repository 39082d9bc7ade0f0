#pragma once
#include <functional>
#include <memory>

#include "core/IDisposable.h"
#include "model/SpawnParticlesModel.h"

class STimer;

// The finish fireworks: every 100 ms a burst of medium coins at a random
// point of the window ("tpmemitp" for the track's particles).
class TrackFinishedParticleTrigger : public IDisposable {
 public:
  static constexpr const char* EMIT = "tpmemitp";
  static constexpr double INTERVAL_MS = 100;
  // random: uniform in [0, 1).
  explicit TrackFinishedParticleTrigger(std::function<double()> random = {});
  ~TrackFinishedParticleTrigger() override;
  void dispose() override;
  // One burst now (what every tick does).
  void emit();

 private:
  SpawnParticlesModel _record;
  std::function<double()> _random;
  std::unique_ptr<STimer> _timer;
};
