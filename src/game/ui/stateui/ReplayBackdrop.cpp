#include "ui/stateui/ReplayBackdrop.h"

#include "model/TrackModel.h"

void ReplayBackdrop::start(std::shared_ptr<TrackModel> track, double, double, double, double) { _track = std::move(track); }

void ReplayBackdrop::clear() { _track.reset(); }
