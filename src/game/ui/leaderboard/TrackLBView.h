#pragma once
#include "ui/SingleColumnView.h"

class TrackModel;

// A track's board: always nine rows from the track's ghost cars, fastest
// first; rows past the last ghost are empty.
class TrackLBView : public SingleColumnView {
 public:
  static constexpr int ROWS = 9;
  // ownId: the own player's id (its row reads "you").
  TrackLBView(double width, double height, const TrackModel& track, const std::string& ownId);
};
