/*
 * Finds the track through the race ticket and takes the record apart. dispose can run twice, from
 * the machine and from the destructor, because the pointers it has handled are null afterwards.
 */
#include "statemachines/race/SharedIngameData.h"

#include "controller/ControllerCollection.h"
#include "controller/view/ICarView.h"
#include "controller/view/IRaceCinema.h"
#include "model/car/CarModel.h"
#include "statemachines/tirestate/TireStateMachine.h"

SharedIngameData::SharedIngameData() = default;
SharedIngameData::~SharedIngameData() { dispose(); }

TrackModel* SharedIngameData::raceTrackModel() const {
  return racingStateData && racingStateData->ticket ? racingStateData->ticket->track().get() : nullptr;
}

void SharedIngameData::dispose() {
  // Goes first: its shared model holds raw pointers to the car view and tire controller released
  // below.
  if (tireStateMachine) {
    if (tireStateMachine->running()) tireStateMachine->shutDown();
    tireStateMachine.reset();
  }
  if (controllerCollection) controllerCollection->dispose();
  if (carModel) carModel->dispose();
  if (racingStateData) racingStateData->dispose();
  racingStateData.reset();
  controllerCollection.reset();
  if (raceTrackCinema) raceTrackCinema->dispose();
  raceTrackCinema.reset();
  carModel.reset();
  carView.reset();
}
