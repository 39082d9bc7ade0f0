/*
 * Shows the own track's replay with its UI on top, after stopping any physics still running, and
 * clears both on exit.
 */
#include "statemachines/edittrack/ViewMyTrackState.h"

#include "context/LayerContext.h"
#include "context/PhysicsContext.h"
#include "statemachines/edittrack/OwnTrack.h"
#include "statemachines/game/GameTransitions.h"
#include "ui/stateui/ViewMyTrackUI.h"

void ViewMyTrackState::enter(const std::any& data) {
  GameStateBase::enter(data);
  if (PhysicsContext* physics = PhysicsContext::Instance())
    if (physics->isRunning()) physics->stopPhysics();
  // Without a track the UI still opens, just with no replay. The position is the window's centre:
  // 480, 320 for a 960 by 640 window.
  if (auto track = ownTrackModel())
    _replay.start(track, 0.5 * LayerContext::WINDOW_WIDTH, 0.5 * LayerContext::WINDOW_HEIGHT, CAM_SCALE,
                  0.5 * LayerContext::WINDOW_WIDTH);
  backButtonTo(GameTransitions::ON_MAIN);
  ViewMyTrackUI::create();
}

void ViewMyTrackState::exit() {
  GameStateBase::exit();
  _replay.clear();
  ViewMyTrackUI::close();
}
