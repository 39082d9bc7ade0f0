#include "statemachines/race/ResultsState.h"

#include <memory>

#include "controller/view/IRaceCinema.h"
#include "model/FinishedRaceData.h"
#include "statemachines/race/RaceEnvironment.h"
#include "statemachines/race/SharedIngameData.h"

void ResultsState::enter(const std::any& data) {
  RaceStateBase::enter(data);
  std::shared_ptr<FinishedRaceData> results;
  if (const auto* r = std::any_cast<std::shared_ptr<FinishedRaceData>>(&data)) results = *r;
  if (env().showResults) env().showResults(results);
  if (_data->raceTrackCinema) _data->raceTrackCinema->toggleVisible(false);
}
