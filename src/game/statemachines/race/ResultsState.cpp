/*
 * Hands the finished race's data to the environment's results callback, or asks for the main menu
 * if none is set.
 */
#include "statemachines/race/ResultsState.h"

#include <memory>

#include "controller/view/IRaceCinema.h"
#include "model/FinishedRaceData.h"
#include "statemachines/race/RaceEnvironment.h"
#include "statemachines/race/RaceTransitions.h"
#include "statemachines/race/SharedIngameData.h"

void ResultsState::enter(const std::any& data) {
  RaceStateBase::enter(data);
  std::shared_ptr<FinishedRaceData> results;
  // This form of any_cast gives null for another type instead of throwing, so results then stays
  // empty.
  if (const auto* r = std::any_cast<std::shared_ptr<FinishedRaceData>>(&data)) results = *r;
  if (_data->raceTrackCinema) _data->raceTrackCinema->toggleVisible(false);
  if (env().showResults) {
    env().showResults(results);
  } else {
    // Nothing to show the results on: straight back to the main menu.
    request(RaceTransitions::GAME_MAIN);
  }
}

void ResultsState::exit() {
  if (env().closeResults) env().closeResults();
  RaceStateBase::exit();
}
