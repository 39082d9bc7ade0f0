#pragma once
#include <memory>

class TrackModel;

// The own player's track model as the game context holds it now, or none.
std::shared_ptr<TrackModel> ownTrackModel();
