#include "statemachines/game/EditTrackState.h"

#include "core/GlobalEventDispatcher.h"
#include "firebase/FirebaseContext.h"
#include "statemachines/game/GameStateMachine.h"
#include "ui/stateui/StateHud.h"

void EditTrackState::enter(const std::any& data) {
  GameStateBase::enter(data);
  backButtonTo(GameStateMachine::ON_MAIN);
  raise("tutorial.edittrackstate");
  GlobalEventDispatcher::Instance().addEventListener("fcm_message", this, [](platform::Event&) {
    if (FirebaseContext* fcm = FirebaseContext::Instance()) fcm->showNextMessage();
  });
  _listening = true;
  if (FirebaseContext* fcm = FirebaseContext::Instance()) fcm->showNextMessage();
}

void EditTrackState::exit() {
  GameStateBase::exit();
  if (_listening) GlobalEventDispatcher::Instance().removeEventListener("fcm_message", this);
  _listening = false;
  StateHud::resetBackButton();
}
