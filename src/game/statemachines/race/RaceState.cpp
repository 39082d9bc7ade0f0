/*
 * Drives the car frame by frame while the race runs. Entering turns physics updating on, sees to
 * the tire machine, and shows the clock and HUD; update then passes the input to the controllers,
 * advances car model, view and cinema, and runs the controller groups in turn. The state is
 * entered again after a pause or a rescue, so enter must cope with a race already under way.
 */
#include "statemachines/race/RaceState.h"

#include "context/PhysicsContext.h"
#include "controller/ControllerCollection.h"
#include "controller/GhostCarController.h"
#include "controller/RaceTimeController.h"
#include "controller/car/AccelerationController.h"
#include "controller/car/RotationController.h"
#include "controller/car/SpecialAbilityController.h"
#include "controller/car/TireController.h"
#include "controller/view/ICarView.h"
#include "controller/view/IRaceCinema.h"
#include "controller/view/IRaceHud.h"
#include "controller/view/IRaceInput.h"
#include "core/statemachine/StateMachine.h"
#include "model/GameRules.h"
#include "model/car/CarModel.h"
#include "statemachines/race/RaceEnvironment.h"
#include "statemachines/race/RaceTransitions.h"
#include "statemachines/race/SharedIngameData.h"
#include "statemachines/tirestate/TireStateMachine.h"

void RaceState::enter(const std::any& data) {
  RaceStateBase::enter(data);
  RaceEnvironment& e = env();
  ControllerCollection& cc = *_data->controllerCollection;
  if (auto* ghosts = cc.ghostCarController()) ghosts->startRecording();
  registerForUpdates();
  e.physics->toggleUpdating(true);
  // Built only while the shared record has none and the race is not finished. exit leaves the
  // machine in the record, so a later enter keeps using one that is still there.
  if (!_data->tireStateMachine && !_data->finished) {
    TireStateSharedModel shared;
    shared.carView = _data->carView.get();
    shared.tireController = cc.tireController();
    shared.services = e.services;
    shared.input = e.input;
    if (e.rules) {
      shared.airtimeDelay = e.rules->airtimeDelay();
      shared.airtimeInterval = e.rules->airtimeInterval();
      // The lambda outlives this call, so it captures its own copy of the handle.
      auto rules = e.rules;
      shared.airtimeBonus = [rules](double s) { return rules->getAirtimeBonus(s); };
    }
    _data->tireStateMachine = StateMachine::make<TireStateMachine>(shared);
  }
  // The clock shows once "quests" is finished, and also earlier whenever the
  // race can end by time. The pause button comes with "quests", but the back
  // key pauses in every race, so that a player is never left without a way out.
  if (e.services.finished("quests") || cc.raceTimeController()->countsDown())
    cc.raceTimeController()->toggleClock(true);
  if (e.hud) {
    e.hud->toggleVisible(true);
    e.hud->offerPause(RaceTransitions::ON_PAUSE, e.services.finished("quests"));
  }
}

void RaceState::exit() {
  if (IRaceHud* hud = env().hud) {
    hud->offerPause("");
    hud->toggleVisible(false);
  }
  RaceStateBase::exit();
}

void RaceState::update(double dt) {
  if (!current()) return;
  ControllerCollection& cc = *_data->controllerCollection;
  const IRaceInput* in = env().input;
  // One input acts per frame: braking beats accelerating, which beats the special ability. With
  // brake and accelerate both held, only the braking calls are made.
  if (in && in->isBraking()) {
    cc.accellerationController()->brake();
    cc.rotationController()->breake();
  } else if (in && in->isAccelerating()) {
    cc.accellerationController()->accellerate();
    cc.rotationController()->accellerate();
  } else if (in && in->isSpecial()) {
    cc.specialAbilityController()->special();
  }
  _data->carModel->update(dt);
  if (_data->carView) _data->carView->update(dt);
  if (_data->raceTrackCinema) _data->raceTrackCinema->update(dt);
  cc.updateStateLessController(dt);
  // Goes through cc, not _data: an exit during the previous call would already have cleared _data.
  cc.updateGameNotFinishedControllers(dt);
  // A rescue request may have left this state within the frame.
  if (!current()) return;
  // Not reset on enter, so the count carries on across pauses and rescues; a frame that leaves the
  // race before this point is not counted.
  ++_frames;
  cc.updateGameRunningControllers(dt);
}
