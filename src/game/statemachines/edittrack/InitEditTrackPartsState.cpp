/*
 * Starts a fresh physics run, builds the cinema for the own track and waits for its init callback.
 * That callback centres the picture, removes the loading screen and sends the cinema on to the
 * editor.
 */
#include "statemachines/edittrack/InitEditTrackPartsState.h"

#include "context/PhysicsContext.h"
#include "statemachines/edittrack/EditTrackTransitions.h"
#include "statemachines/edittrack/OwnTrack.h"
#include "ui/stateui/LoadingWithHintsUI.h"
#include "view/edittrack/EditTrackCinemaFactory.h"

void InitEditTrackPartsState::enter(const std::any& data) {
  GameStateBase::enter(data);
  const int* index = std::any_cast<int>(&data);
  _segmentIndex = index ? *index : 0;
  PhysicsContext* physics = PhysicsContext::Instance();
  if (physics) {
    if (physics->isRunning()) physics->stopPhysics();
    physics->startPhysics(false);
  }
  LoadingWithHintsUI::create(false);
  _cinema = std::shared_ptr<IEditTrackCinema>(EditTrackCinemaFactory::make(ownTrackModel()));
  // A strong pointer in the cinema's own callback could keep it alive through itself. With a weak
  // one, a callback that comes after exit() dropped the last share does nothing.
  std::weak_ptr<IEditTrackCinema> weak = _cinema;
  const int at = _segmentIndex;
  _cinema->init([weak, at] {
    auto cinema = weak.lock();
    if (!cinema) return;
    cinema->onCenterOnSegment(at);
    LoadingWithHintsUI::destroy();
    if (PhysicsContext* p = PhysicsContext::Instance())
      if (p->isRunning()) p->updateOnce();
    request(EditTrackTransitions::ON_EDIT_MY_TRACK_V2, cinema);
  });
}

void InitEditTrackPartsState::exit() {
  GameStateBase::exit();
  // The editor holds the cinema now; one left unbuilt is dropped with this.
  _cinema.reset();
}
