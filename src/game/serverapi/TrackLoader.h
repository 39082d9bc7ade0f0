#pragma once
#include <functional>
#include <memory>
#include <string>

class TrackModel;

// Loads one race track with up to ghostCount ghosts into the loaded tracks
// of the game catalogue (replacing an earlier model of that track).
class TrackLoader {
 public:
  using Finished = std::function<void(std::shared_ptr<TrackModel>)>;
  static void loadTrack(const std::string& trackid, int ghostCount, Finished finishedCB);
};
