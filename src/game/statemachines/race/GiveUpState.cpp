/*
 * Carries out a give-up for the popup states: the race leaves once the car has been reloaded, or
 * at once when there is no car id or no server.
 */
#include "statemachines/race/GiveUpState.h"

#include "controller/finish/IRaceServer.h"
#include "model/car/CarDefinition.h"
#include "model/car/CarModel.h"
#include "statemachines/race/RaceEnvironment.h"
#include "statemachines/race/RaceTransitions.h"
#include "statemachines/race/SharedIngameData.h"

void GiveUpState::enter(const std::any& data) {
  RaceStateBase::enter(data);
  _gaveUp = false;
}

void GiveUpState::exit() { RaceStateBase::exit(); }

void GiveUpState::onGiveUp() {
  // A second call, or one after the state was left, does nothing, so the car is reloaded at most
  // once per entry.
  if (_gaveUp || !current()) return;
  _gaveUp = true;
  RaceServices services = env().services;
  auto done = [services] { services.request(RaceTransitions::GAME_MAIN); };
  const auto& def = _data->carModel ? _data->carModel->carDefinition() : nullptr;
  if (def && def->dbId() && env().server) {
    env().server->reloadCar(*def->dbId(), done);
  } else {
    done();
  }
}
