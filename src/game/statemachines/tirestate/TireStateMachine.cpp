/*
 * Wires the states into a loop, ground, delay, air, first touch, landed and ground again, with
 * shortcuts from delay and air straight back to the ground.
 */
#include "statemachines/tirestate/TireStateMachine.h"

#include "controller/car/TireController.h"

int TireStateSharedModel::contacts() const { return tireController ? tireController->groundContactCounter() : 0; }

TireStateMachine::TireStateMachine(const TireStateSharedModel& shared) : _shared(shared) {}

TireStateMachine::~TireStateMachine() {
  if (running()) shutDown();
}

void TireStateMachine::configureStateMachine() {
  _noLogs = true;
  addTransition(&_allGround, ALL_TIRES_IN_THE_AIR_DELAY, &_allAirDelay);
  addTransition(&_allAirDelay, ALL_TIRES_ON_GROUND, &_allGround);
  addTransition(&_allAirDelay, ALL_TIRES_IN_THE_AIR, &_allAir);
  addTransition(&_allAir, ALL_TIRES_ON_GROUND, &_allGround);
  addTransition(&_allAir, FIRST_TIRE_TOUCHED_GROUND, &_onTireDown);
  addTransition(&_onTireDown, CAR_LANDED, &_landed);
  addTransition(&_landed, ALL_TIRES_ON_GROUND, &_allGround);
  startStateMachine(&_allGround);
}

void TireStateMachine::shutDown() {
  // The base shuts down first, while the shared pointers are still set, so a state left during it
  // can still reach the car view.
  StateMachine::shutDown();
  _shared.dispose();
}
