/*
 * Steps the physics ahead of the start, then waits for the tap that leads to the RPM game. Until
 * then update keeps car, view and cinema going without reading any input.
 */
#include "statemachines/race/WaitForPlayerState.h"

#include "context/PhysicsContext.h"
#include "controller/ControllerCollection.h"
#include "controller/view/ICarView.h"
#include "controller/view/IRaceCinema.h"
#include "model/car/CarModel.h"
#include "statemachines/race/RaceEnvironment.h"
#include "statemachines/race/RaceTransitions.h"
#include "statemachines/race/SharedIngameData.h"

void WaitForPlayerState::enter(const std::any& data) {
  RaceStateBase::enter(data);
  // Simulates 60 * 0.05 = 3 s within this call, before the state registers for updates.
  for (int i = 0; i < 60; ++i) env().physics->updateOnce(0.05);
  registerForUpdates();
  if (env().services.finished("quests") && env().offerTap) {
    env().offerTap([this] { onPlayerTap(); });
  } else {
    onPlayerTap();
  }
}

void WaitForPlayerState::onPlayerTap() {
  // A tap that arrives after the state was left is ignored.
  if (!current()) return;
  if (env().loadingDone) env().loadingDone();
  dispatchTransitionEvent(RaceTransitions::ON_PLAYER_READY);
}

void WaitForPlayerState::update(double dt) {
  if (!current()) return;
  _data->carModel->update(dt);
  if (_data->carView) _data->carView->update(dt);
  _data->controllerCollection->updateStateLessController(dt);
  if (_data->raceTrackCinema) _data->raceTrackCinema->update(dt);
}
