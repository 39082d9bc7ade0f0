#pragma once
#include <memory>
#include <optional>
#include <string>

#include "model/FinishedParamsModel.h"
#include "model/StylesModel.h"
#include "model/TrackModel.h"

// What the finish hands to the results screen.
struct FinishedRaceData {
  std::shared_ptr<FinishedParamsModel> finishParams;
  std::shared_ptr<StylesModel> styles;
  double newBestTime = 0.0;           // race time in whole milliseconds (fraction cut off)
  std::shared_ptr<TrackModel> track;  // the raced track as the server updated it, if it did

  bool isMyTrack(const std::optional<std::string>& playerTrackId) const {
    return track && playerTrackId && track->uid() == *playerTrackId;
  }
  void dispose() {
    finishParams.reset();
    styles.reset();
    track.reset();
  }
};
