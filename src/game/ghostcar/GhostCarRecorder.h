#pragma once
#include <memory>

#include "core/IUpdateable.h"
#include "ghostcar/GhostCarStepList.h"
#include "nlohmann/json.hpp"

class CarModel;
class GhostCarStep;

// Samples the player's run: the poses the world last mirrored onto the
// car's chassis and wheel adapters, every interval of race time.
class GhostCarRecorder : public IUpdateable {
 public:
  static constexpr double STOPPED_INTERVAL = 99999999.0;  // s

  explicit GhostCarRecorder(CarModel& carModel);

  // Ignored while a recording exists, so one recording covers the race.
  void startRecording(double recIntervalInSeconds);
  void update(double timedelta) override;
  void recordStep();
  void stopRecording() { _interval = STOPPED_INTERVAL; }
  nlohmann::json getRecordAsObject() const;
  void dispose();

  const GhostCarStepList* recording() const { return _list.get(); }
  double recordingClock() const { return _clock; }

 private:
  std::unique_ptr<GhostCarStep> sample() const;

  CarModel* _car;
  std::unique_ptr<GhostCarStepList> _list;
  double _interval = 0.0;
  double _accumulator = 0.0;
  double _clock = 0.0;
};
