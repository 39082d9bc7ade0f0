#pragma once
#include <memory>
#include <optional>

#include "platform/time/Timer.h"

class RaceTrackReplayController;
class TrackModel;

// The replay of a track behind a menu screen (main menu, race preview,
// player pages, the own track's view): its ghosts, or a glide along it, in
// the game layer with the sky and the grid behind. It owns the track model it
// shows, so a screen may replace its own copy meanwhile. `clear` (or the
// end of its holder) takes it down whole: display objects, bodies, timers
// and its physics world. The replay starts on the frame after `start`, once
// the screen that was left has taken its own presentation and world down; a
// physics world still running then belongs to someone else and is left alone
// (logged), the screen showing without its replay.
class ReplayBackdrop {
 public:
  ReplayBackdrop();
  ~ReplayBackdrop();
  ReplayBackdrop(const ReplayBackdrop&) = delete;
  ReplayBackdrop& operator=(const ReplayBackdrop&) = delete;

  // anchorX/anchorY: camera anchor in stage units; camScale: camera scale;
  // camTargetX: the camera's target x (negative: not set). A replay shown
  // before is taken down first.
  void start(std::shared_ptr<TrackModel> track, double anchorX, double anchorY, double camScale,
             double camTargetX = -1);
  void clear();
  bool showing() const { return _track != nullptr; }
  const std::shared_ptr<TrackModel>& track() const { return _track; }
  // The running replay, or none (not yet, no display, or nothing to show).
  RaceTrackReplayController* replay() const { return _replay.get(); }
  bool pending() const { return _pendingStart.has_value(); }

 private:
  void begin(double anchorX, double anchorY, double camScale, double camTargetX);

  std::shared_ptr<TrackModel> _track;
  std::unique_ptr<RaceTrackReplayController> _replay;
  std::optional<platform::DelayedCallId> _pendingStart;
};
