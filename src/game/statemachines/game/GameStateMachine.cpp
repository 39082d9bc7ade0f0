/*
 * Builds the table that says which event leads from which state to which other, then starts the
 * flow on the main state. States do not point at each other: they request an event by name, and
 * the row for the current state names the target. Shutting down the machine also stops the
 * physics.
 */
#include "statemachines/game/GameStateMachine.h"

#include "context/PhysicsContext.h"

// Counts every call, so a row added twice would count twice in transitionCount().
void GameStateMachine::add(State* from, const char* event, State* to) {
  addTransition(from, event, to);
  ++_transitionCount;
}

void GameStateMachine::configureStateMachine() {
  add(&_main, ON_MYTRAACK, &_editTrack);
  add(&_main, ON_SETTINGS, &_settings);
  add(&_main, ON_LOADTRACK, &_loadTicket);
  add(&_main, ON_PLAYERINFO, &_playerInfo);
  add(&_main, ON_RACELESS_GARAGE, &_garageWithoutRace);
  add(&_main, ON_TUTORIAL_RACE, &_tutorialRace);
  add(&_main, ON_MECHANIC_UPGRADE, &_upgradeMechanic);
  add(&_main, ON_TESTRACE, &_testCar);

  add(&_upgradeMechanic, ON_MAIN, &_main);

  add(&_tutorialRace, ON_RACE, &_race);
  // With no tutorial race left to drive the player goes back to the menu.
  add(&_tutorialRace, ON_MAIN, &_main);

  add(&_garageWithoutRace, ON_MAIN, &_main);
  add(&_garageWithoutRace, ON_UPGRADE, &_upgradeCar);
  add(&_garageWithoutRace, ON_TUTORIAL_RACE, &_tutorialRace);
  add(&_garageWithoutRace, ON_TESTRACE, &_testCar);

  add(&_garage, ON_PLAYERINFO, &_playerInfo);
  add(&_garage, ON_PREVIEWTRACK, &_racePreview);
  add(&_garage, ON_UPGRADE, &_upgradeCar);
  add(&_garage, ON_RACE, &_race);
  add(&_garage, ON_TUTORIAL_RACE, &_tutorialRace);
  add(&_garage, ON_TESTRACE, &_testCar);

  add(&_editTrack, ON_MAIN, &_main);
  add(&_editTrack, ON_PREVIEWTRACK, &_racePreview);
  // A row back to the same state lets the screen be entered afresh, with new data.
  add(&_editTrack, ON_MYTRAACK, &_editTrack);
  add(&_editTrack, ON_PLAYERINFO, &_playerInfo);

  add(&_playerInfo, ON_PLAYERINFO, &_playerInfo);
  add(&_playerInfo, ON_MAIN, &_main);
  add(&_playerInfo, ON_GARAGE, &_garage);

  add(&_replay, ON_MAIN, &_main);

  add(&_loadTicket, ON_PREVIEWTRACK, &_racePreview);
  add(&_loadTicket, ON_MAIN, &_main);

  add(&_racePreview, ON_LOADTRACK, &_loadTicket);
  add(&_racePreview, ON_PREVIEWTRACK, &_racePreview);
  add(&_racePreview, ON_GARAGE, &_garage);
  add(&_racePreview, ON_MAIN, &_main);

  // Both garages open the upgrade screen, so the event requested on leaving it decides which of
  // them the player returns to.
  add(&_upgradeCar, ON_GARAGE, &_garage);
  add(&_upgradeCar, ON_RACELESS_GARAGE, &_garageWithoutRace);

  add(&_race, ON_RETRY, &_race);
  // From the race this event goes to the ticket loader, not to the preview: a ticket is loaded
  // first, and the loader then requests the same event to reach the preview.
  add(&_race, ON_PREVIEWTRACK, &_loadTicket);
  add(&_race, ON_MAIN, &_main);
  add(&_race, ON_MYTRAACK, &_editTrack);

  add(&_settings, ON_MAIN, &_main);

  add(&_testCar, ON_RACE, &_race);

  // Comes last, so that the table is complete before the first state is entered.
  startStateMachine(&_main);
}

void GameStateMachine::shutDown() {
  StateMachine::shutDown();
  // No physics world outlives the game flow.
  if (PhysicsContext* physics = PhysicsContext::Instance()) physics->stopPhysics();
}

const char* GameStateMachine::currentName() const {
  // The cast gives null both when there is no current state and when it is not a GameStateBase;
  // either way the name is "none".
  const auto* s = dynamic_cast<const GameStateBase*>(currentState());
  return s ? s->name() : "none";
}
