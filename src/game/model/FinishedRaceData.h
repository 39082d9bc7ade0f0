#pragma once
#include <memory>
#include <optional>
#include <string>

#include "model/FinishedParamsModel.h"
#include "model/InventoryItem.h"
#include "model/StylesModel.h"
#include "model/TrackModel.h"

// What the finish hands to the results screen.
struct FinishedRaceData {
  std::shared_ptr<FinishedParamsModel> finishParams;
  std::shared_ptr<StylesModel> styles;
  double newBestTime = 0.0;           // race time in whole milliseconds (fraction cut off)
  std::shared_ptr<TrackModel> track;  // the raced track as the server updated it, if it did
  double runTime = 0.0;               // the run's time as reported to the server, seconds
  // The raced track's best time before this run (its fastest ghost), seconds;
  // none when it had none or it is not known.
  std::optional<double> previousBestTime;

  // The server's time difference of 0 stands for a run as fast as the best
  // one too: only a run strictly faster than the best before it (or the
  // track's first) set a new best time.
  bool reachedBestTime() const { return finishParams && finishParams->timeDiff() == 0.0; }
  bool setNewBestTime() const { return reachedBestTime() && (!previousBestTime || runTime < *previousBestTime); }
  // The money token the player held at the finish, which the server spends
  // on the bonus instead of a video (no video is offered then); none: the
  // bonus, if any, is the video's. Read at the finish, since the reply's
  // player may hold none any more, or a token won in this very race.
  std::shared_ptr<InventoryItem> doubleCoinsItem;

  bool isMyTrack(const std::optional<std::string>& playerTrackId) const {
    return track && playerTrackId && track->uid() == *playerTrackId;
  }
  void dispose() {
    finishParams.reset();
    styles.reset();
    track.reset();
    doubleCoinsItem.reset();
  }
};
