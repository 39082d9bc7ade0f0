/*
 * Wires the race states into one transition table and owns the tear-down. The main path runs from
 * InitRace through WaitForPlayer, the RPM game and Race to Finish and Results, while pause, revive
 * and timeout branch off.
 */
#include "statemachines/race/RaceStateMachine.h"

#include "context/PhysicsContext.h"
#include "controller/view/IRaceHud.h"
#include "controller/view/IRaceStartLights.h"

RaceStateMachine::RaceStateMachine(std::shared_ptr<RacingStateData> racingStateData, RaceEnvironment environment)
    : _env(std::move(environment)) {
  _running = this;
  _shared.timePassed = 0.0;
  _shared.racingStateData = std::move(racingStateData);
}

RaceStateMachine::~RaceStateMachine() {
  if (!_shutDown) shutDown();
  // A newer machine may have taken over _running; its pointer must then survive this destructor.
  if (_running == this) _running = nullptr;
}

void RaceStateMachine::configureStateMachine() {
  addTransition(&_initRace, ON_INIT_DONE, &_waitForPlayer);
  addTransition(&_waitForPlayer, ON_PLAYER_READY, &_rpmGame);
  addTransition(&_rpmGame, ON_RPM_FINISHED, &_race);
  addTransition(&_rpmGame, ON_RPM_PAUSE, &_rpmPause);
  addTransition(&_rpmPause, ON_PLAYER_READY, &_rpmGame);
  addTransition(&_race, ON_PAUSE, &_pause);
  // Resuming reuses the event that ends the RPM game, so both lead into Race.
  addTransition(&_pause, ON_RPM_FINISHED, &_race);
  addTransition(&_race, ON_PLAYER_NEEDS_REVIVE, &_revive);
  addTransition(&_race, ON_RACE_FINISHED, &_finish);
  addTransition(&_race, ON_TIMEOUT, &_timeout);
  addTransition(&_finish, ON_RACE_RESULTS, &_results);
  addTransition(&_revive, ON_PLAYER_RIVIVED, &_race);
  startStateMachine(&_initRace);
}

void RaceStateMachine::shutDown() {
  if (_shutDown) return;
  // Set before the work, so a nested call returns at once.
  _shutDown = true;
  // The current state leaves first, while the HUD, record and physics it may use are still there.
  if (running()) StateMachine::shutDown();
  if (_env.startLights) _env.startLights->hide();
  if (_env.hud) _env.hud->close();
  _shared.dispose();
  if (_env.physics && _env.physics->isRunning()) _env.physics->stopPhysics();
}
