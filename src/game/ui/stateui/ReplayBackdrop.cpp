/*
 * Runs at most one track replay behind a screen, in two steps: start remembers the track and
 * schedules begin for the next frame, and begin creates the replay if nothing stands in the way by
 * then. clear undoes either step, and both start and the destructor go through it.
 */
#include "ui/stateui/ReplayBackdrop.h"

#include "context/LayerContext.h"
#include "context/PhysicsContext.h"
#include "controller/RaceTrackReplayController.h"
#include "core/logging/Logger.h"
#include "model/TrackModel.h"
#include "view/racetrack/TrackReplay.h"

ReplayBackdrop::ReplayBackdrop() = default;

ReplayBackdrop::~ReplayBackdrop() { clear(); }

void ReplayBackdrop::start(std::shared_ptr<TrackModel> track, double anchorX, double anchorY, double camScale,
                           double camTargetX) {
  clear();
  _track = std::move(track);
  // Headless machines without layers (logic tests) only remember the track.
  if (!_track || !LayerContext::Instance()) return;
  if (!_track->trackData()) {
    Logger::LogWarning("replay backdrop: the track '" + _track->uid() + "' has no geometry; nothing shown");
    return;
  }
  // The call holds a raw this; clear, which the destructor runs too, cancels it before the object
  // goes.
  _pendingStart = platform::delayedCall(0, [this, anchorX, anchorY, camScale, camTargetX] {
    // Forgotten first, so that clear does not cancel a call that has already run.
    _pendingStart.reset();
    begin(anchorX, anchorY, camScale, camTargetX);
  });
}

void ReplayBackdrop::begin(double anchorX, double anchorY, double camScale, double camTargetX) {
  if (!_track || !LayerContext::Instance()) return;
  if (PhysicsContext* physics = PhysicsContext::Instance(); physics && physics->isRunning()) {
    Logger::LogWarning("replay backdrop: a physics world is running; the track '" + _track->uid() +
                       "' is not replayed behind this screen");
    return;
  }
  _replay = TrackReplay::create(_track, anchorX, anchorY, camScale);
  if (_replay && camTargetX >= 0) _replay->setGlobalCamTargetX(camTargetX);
}

void ReplayBackdrop::clear() {
  if (_pendingStart) platform::cancelDelayedCall(*_pendingStart);
  _pendingStart.reset();
  if (_replay) _replay->dispose();
  _replay.reset();
  _track.reset();
}
