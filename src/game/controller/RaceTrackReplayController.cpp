/*
 * Plays a track as a show: the camera follows one of the stored ghosts, or glides along the track
 * when none is playable. init starts the physics world and then the cinema, whose callback leads
 * to onTrackBuilt, where the followed object is chosen and the updates are registered. When the
 * picked ghost finishes, restart rebuilds all ghosts after a delay. Teardown can begin here or
 * with the physics world stopping, and both ways meet in dispose.
 */
#include "controller/RaceTrackReplayController.h"

#include "context/PhysicsContext.h"
#include "context/UpdateCycleHook.h"
#include "controller/view/IRaceViewFactory.h"
#include "controller/view/IRaceTrackView.h"
#include "controller/view/IReplayCinema.h"
#include "core/logging/Logger.h"
#include "ghostcar/GhostCarPlayer.h"
#include "ghostcar/GhostCarStepList.h"
#include "ghostcar/GhostRecordingCheck.h"
#include "model/AutoFollowModel.h"
#include "model/RaceTrackGhostData.h"
#include "model/TrackModel.h"
#include "model/car/CarDefinition.h"

RaceTrackReplayController::RaceTrackReplayController(std::unique_ptr<IReplayCinema> cinema,
                                                     std::shared_ptr<TrackModel> track, IRaceViewFactory& views,
                                                     PhysicsContext& physics, std::function<int(int)> pick,
                                                     double containerScale, bool marketingMode)
    : _cinema(std::move(cinema)),
      _track(std::move(track)),
      _views(&views),
      _physics(&physics),
      _pick(std::move(pick)),
      _containerScale(containerScale),
      _marketingMode(marketingMode) {}

RaceTrackReplayController::~RaceTrackReplayController() { dispose(); }

void RaceTrackReplayController::init(double anchorX, double anchorY, double camScale, double autoSpeed) {
  if (_disposed) return;
  if (_physics->isRunning()) {
    // One world at a time: the one left running (another replay's) goes first.
    Logger::LogWarning("replay: a physics world was still running; it is stopped first");
    _physics->stopPhysics();
  }
  _physics->startPhysics(true);
  // If the world is stopped from elsewhere, the replay goes with it. Zeroing the id first tells
  // dispose that there is no listener to remove and no world to stop.
  _stopListener = _physics->addStopListener([this] {
    _stopListener = 0;
    dispose();
  });
  if (!_cinema || !_track) return;
  _cinema->init([this, anchorX, anchorY, camScale, autoSpeed] { onTrackBuilt(anchorX, anchorY, camScale, autoSpeed); });
}

void RaceTrackReplayController::onTrackBuilt(double anchorX, double anchorY, double camScale, double autoSpeed) {
  // The cinema calls back when the track is built, and the replay may have been disposed by then.
  if (_disposed) return;
  _cinema->setCameraScale(camScale);
  _cinema->setGlobalCameraAncor(anchorX, anchorY);
  _cinema->initFinishLine();
  if (!_track->ghostCars().empty()) {
    startGhosts(autoSpeed);
  } else {
    startAutoFollow(autoSpeed);
  }
  if (auto* cycle = UpdateCycleHook::get()) {
    cycle->registerForUpdateCycle(this);
    _registered = true;
  }
  Logger::Log("replay: track '" + _track->uid() + "' built, " + std::to_string(_players.size()) + " ghosts replaying" +
              (_autoFollow ? ", the camera gliding along it" : ""));
}

void RaceTrackReplayController::startGhosts(double) {
  IRaceTrackView* view = _cinema->raceTrackView();
  int shown = 0;
  for (const auto& g : _track->ghostCars()) {
    if (!g) continue;
    const GhostCarStepList* rec = g->ghost().get();
    // An empty answer means playable, which must hold before rec is dereferenced below.
    if (const std::string why = GhostRecordingCheck::problem(rec); !why.empty()) {
      if (rec && rec->head()) Logger::LogWarning("replay ghost skipped: " + why);
      continue;
    }
    const CarDefinition& def = *rec->carDefinition();
    auto player = std::make_unique<GhostCarPlayer>(rec->head(), def, view, *_views, false);
    std::string text;
    if (!_marketingMode) {
      // Numbers count the ghosts shown, not their places in the track's list: if the first is
      // skipped, the second gets "1. ".
      if (shown < 3) text = std::to_string(shown + 1) + ". ";
      text += g->playerName().value_or(def.ownerName());
    }
    auto label = _views->playernameLabel(text);
    label->follow(player->bodyView());
    label->setAlpha(1.0);
    if (view) view->addToForegroundLayer(*label);
    player->update(PRE_STEP);
    _players.push_back(std::move(player));
    _labels.push_back(std::move(label));
    ++shown;
  }
  // The track can list ghosts of which none is playable, and the camera still needs something to
  // follow.
  if (_players.empty()) {
    startAutoFollow(DEFAULT_AUTO_SPEED);
    return;
  }
  const int n = static_cast<int>(_players.size());
  int picked = _pick ? _pick(n) : 0;
  // A pick outside 0 to n - 1 falls back to the first ghost.
  if (picked < 0 || picked >= n) picked = 0;
  // Only the picked ghost triggers the restart; the others may finish earlier or later without
  // effect.
  _players[static_cast<std::size_t>(picked)]->setFinishedCB([this] { restart(); });
  _followedIndex = picked;
  _cinema->setFollowObject(_players[static_cast<std::size_t>(picked)].get());
  _cinema->jumpToFollowObjectImmediately();
}

void RaceTrackReplayController::startAutoFollow(double autoSpeed) {
  // Without track data there is no path to glide along, and no follow object is set.
  if (!_track->trackData()) return;
  _autoFollow =
      std::make_unique<AutoFollowModel>(_cinema->raceTrackView(), _containerScale, autoSpeed, *_track->trackData());
  _cinema->setFollowObject(_autoFollow.get());
  _cinema->jumpToFollowObjectImmediately();
}

void RaceTrackReplayController::setGlobalCamTargetX(double camX) {
  if (_cinema) _cinema->setGlobalCamTargetX(camX);
}

void RaceTrackReplayController::followNextPlayer() {
  if (_players.empty()) return;
  // Wraps around at the end: with three ghosts, index 2 is followed by 0. The finish callback
  // stays with the ghost picked in startGhosts.
  _followedIndex = (_followedIndex + 1) % static_cast<int>(_players.size());
  _cinema->setFollowObject(_players[static_cast<std::size_t>(_followedIndex)].get());
}

// The ghosts are not cleared at once, because the call comes from a ghost's finish callback, which
// can run while update loops over _players. A restart already waiting is not doubled.
void RaceTrackReplayController::restart() {
  if (_restartTimer) return;
  _restarting = true;
  _restartTimer = platform::delayedCall(RESTART_DELAY_MS, [this] {
    // Emptying the timer first lets the new round ask for its own restart.
    _restartTimer.reset();
    clearGhosts();
    _restarting = false;
    startGhosts(DEFAULT_AUTO_SPEED);
  });
}

void RaceTrackReplayController::clearGhosts() {
  for (auto& p : _players) p->dispose();
  _players.clear();
  for (auto& l : _labels) l->dispose();
  _labels.clear();
  _followedIndex = -1;
}

void RaceTrackReplayController::update(double timedelta) {
  // Everything, the camera included, stands still during the restart delay.
  if (_restarting || _disposed) return;
  if (_cinema) _cinema->update(timedelta);
  for (auto& p : _players) p->update(timedelta);
  for (auto& l : _labels) l->update(timedelta);
  if (_autoFollow) _autoFollow->update(timedelta);
}

// The flag is set first, so a nested call or the destructor returns at once.
void RaceTrackReplayController::dispose() {
  if (_disposed) return;
  _disposed = true;
  if (_registered && UpdateCycleHook::get()) UpdateCycleHook::get()->unregisterForUpdateCycle(this);
  _registered = false;
  if (_autoFollow) _autoFollow->dispose();
  // The camera lets go of its target before the players and the auto-follow model are destroyed,
  // as it was given raw pointers to them.
  if (_cinema) _cinema->setFollowObject(nullptr);
  for (auto& l : _labels) l->dispose();
  _labels.clear();
  if (_cinema) _cinema->dispose();
  // The waiting call captures this, so it must not fire after the teardown.
  if (_restartTimer) platform::cancelDelayedCall(*_restartTimer);
  _restartTimer.reset();
  for (auto& p : _players) p->dispose();
  _players.clear();
  _autoFollow.reset();
  // Without a listener left the world has already gone (or is going) under it.
  if (_physics && _stopListener) {
    // The listener goes before the world is stopped, so that this stop doesn't call back into the
    // replay.
    _physics->removeStopListener(_stopListener);
    _stopListener = 0;
    _physics->stopPhysics();
  }
}
