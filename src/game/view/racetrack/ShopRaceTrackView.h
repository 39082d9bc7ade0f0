#pragma once
#include "view/racetrack/BasicRaceTrackView.h"

// A track view for one part's still preview: the centre cells are so wide
// (300 windows) that everything lies in the first and always shows.
class ShopRaceTrackView : public BasicRaceTrackView {
 public:
  ShopRaceTrackView(const TrackData* trackData, double windowWidth, double windowHeight)
      : BasicRaceTrackView(trackData, windowWidth, windowHeight, 300.0 * windowWidth) {}
};
