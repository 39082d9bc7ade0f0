/*
 * Hosts the own track's state machine while the game is in this state, and asks for the next
 * Firebase message on entry and at each "fcm_message" event.
 */
#include "statemachines/game/EditTrackState.h"

#include "core/GlobalEventDispatcher.h"
#include "firebase/FirebaseContext.h"
#include "statemachines/game/GameTransitions.h"
#include "ui/stateui/StateHud.h"

void EditTrackState::enter(const std::any& data) {
  GameStateBase::enter(data);
  _machine = StateMachine::make<EditTrackStateMachine>();
  backButtonTo(GameTransitions::ON_MAIN);
  raise("tutorial.edittrackstate");
  GlobalEventDispatcher::Instance().addEventListener("fcm_message", this, [](platform::Event&) {
    if (FirebaseContext* fcm = FirebaseContext::Instance()) fcm->showNextMessage();
  });
  _listening = true;
  if (FirebaseContext* fcm = FirebaseContext::Instance()) fcm->showNextMessage();
}

void EditTrackState::exit() {
  GameStateBase::exit();
  // shutDown() turns off the game layer's touches and stops the physics, so it has to run before
  // the reset frees the machine.
  if (_machine) _machine->shutDown();
  _machine.reset();
  if (_listening) GlobalEventDispatcher::Instance().removeEventListener("fcm_message", this);
  _listening = false;
  StateHud::resetBackButton();
}
