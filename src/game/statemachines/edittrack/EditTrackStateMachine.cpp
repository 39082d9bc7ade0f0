/*
 * Wires the own track's three screens: view leads to init, init to edit, and edit either back to
 * init for a rebuild or back to view. The game layer takes touches from the configuration until
 * shutDown(), which also stops the physics.
 */
#include "statemachines/edittrack/EditTrackStateMachine.h"

#include "context/LayerContext.h"
#include "context/PhysicsContext.h"
#include "ui/KPanel.h"

namespace {
void gameLayerTouches(bool on) {
  if (LayerContext* layers = LayerContext::Instance())
    if (layers->layerGame()) layers->layerGame()->setTouchable(on);
}
}  // namespace

void EditTrackStateMachine::configureStateMachine() {
  addTransition(&_view, ON_INIT_EDIT_V2, &_init);
  addTransition(&_init, ON_EDIT_MY_TRACK_V2, &_edit);
  addTransition(&_edit, ON_INIT_EDIT_V2, &_init);
  addTransition(&_edit, ON_VIEW_MY_TRACK, &_view);
  gameLayerTouches(true);
  startStateMachine(&_view);
}

void EditTrackStateMachine::shutDown() {
  StateMachine::shutDown();
  gameLayerTouches(false);
  if (PhysicsContext* physics = PhysicsContext::Instance()) physics->stopPhysics();
}

const char* EditTrackStateMachine::currentName() const {
  const State* s = currentState();
  // The states are members of the machine, so comparing addresses identifies the current one; no
  // match, such as a null state, gives "none".
  if (s == &_view) return "ViewMyTrackState";
  if (s == &_init) return "InitEditTrackPartsState";
  if (s == &_edit) return "EditTrackPartsState";
  return "none";
}
