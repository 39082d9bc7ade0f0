#pragma once
#include <memory>

class TrackModel;

// The replay of a track behind a menu screen (main menu, race preview,
// player pages). The track cinema that draws it is not in this build yet:
// until it is, the backdrop stays empty and only remembers what it shows.
class ReplayBackdrop {
 public:
  // anchorX/anchorY: camera anchor in stage units; camScale: camera scale;
  // camTargetX: the camera's target x (negative: not set).
  void start(std::shared_ptr<TrackModel> track, double anchorX, double anchorY, double camScale,
             double camTargetX = -1);
  void clear();
  bool showing() const { return _track != nullptr; }
  const std::shared_ptr<TrackModel>& track() const { return _track; }

 private:
  std::shared_ptr<TrackModel> _track;
};
