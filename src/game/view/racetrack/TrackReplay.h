#pragma once
#include <memory>

class RaceTrackReplayController;
class TrackModel;

// The track backdrop of the menu screens: a replay of a track with its
// ghosts (or a glide along it) in the game layer, the sky and grid behind it.
// It starts its own physics world and steps itself; dropping (or disposing)
// the controller takes it all down and stops that world.
class TrackReplay {
 public:
  // anchor: where the followed ghost sits on the screen; scale 0.4 or 0.8.
  static std::unique_ptr<RaceTrackReplayController> create(std::shared_ptr<TrackModel> track, double anchorX,
                                                           double anchorY, double camScale);
};
