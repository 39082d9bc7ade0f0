#pragma once
#include <memory>

#include "statemachines/race/RaceStateBase.h"

class InventoryItem;
class RaceFinishReport;
class RaceServerResult;
class TrackModel;

// The finish line was crossed: the race stops, the winning animation
// plays, the result goes to the server by the kind of track (at most once;
// after the bonus video when one is offered) and the reply, parsed once by
// the server client, leads to the results.
class FinishState : public RaceStateBase {
 public:
  const char* stateName() const override { return "Finish"; }
  explicit FinishState(IRaceMachine& machine);
  ~FinishState() override;
  void enter(const std::any& data) override;
  void exit() override;
  void update(double dt) override;

  int estimatedPosition() const { return _position; }
  double raceTime() const { return _raceTime; }

 private:
  void onSuccessfulEnd();
  void onResult(const std::shared_ptr<RaceServerResult>& result);
  void putOwnRun(TrackModel& track);

  std::unique_ptr<RaceFinishReport> _report;
  std::shared_ptr<InventoryItem> _doubleCoinsItem;  // held at the finish
  int _position = 0;
  double _raceTime = 0.0;
};
