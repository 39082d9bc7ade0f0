#pragma once
#include <memory>

#include "view/edittrack/IEditTrackCinema.h"

// Makes the editor's track picture on the game layer for a track model.
class EditTrackCinemaFactory {
 public:
  static std::unique_ptr<IEditTrackCinema> make(std::shared_ptr<TrackModel> track);
};
