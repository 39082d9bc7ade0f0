#pragma once
#include <memory>

class TrackModel;

// The own player's track model as the game context holds it now, or none.
std::shared_ptr<TrackModel> ownTrackModel();

// Hands the construction passes the game's item catalogue and segment types
// (the editor and the part previews build tracks outside a race).
void fillTrackBuildEnvironment();
