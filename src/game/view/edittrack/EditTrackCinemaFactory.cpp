#include "view/edittrack/EditTrackCinemaFactory.h"

#include "view/edittrack/PlainEditTrackCinema.h"

std::unique_ptr<IEditTrackCinema> EditTrackCinemaFactory::make(std::shared_ptr<TrackModel> track) {
  return std::make_unique<PlainEditTrackCinema>(std::move(track));
}
