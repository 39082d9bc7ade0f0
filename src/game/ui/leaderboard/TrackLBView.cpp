/*
 * Fills a fixed number of rows from a track's ghost cars, in the order the track holds them,
 * without sorting.
 */
#include "ui/leaderboard/TrackLBView.h"

#include "model/RaceTrackGhostData.h"
#include "model/TrackModel.h"
#include "ui/leaderboard/LeaderboardEntryView.h"

TrackLBView::TrackLBView(double width, double height, const TrackModel& track, const std::string& ownId)
    : SingleColumnView(width, height) {
  const auto& ghosts = track.ghostCars();
  for (int i = 0; i < ROWS; ++i) {
    LeaderboardRank rank;
    // An empty slot among the ghosts gives an empty row, just like a row past the end.
    const bool filled = i < static_cast<int>(ghosts.size()) && ghosts[i];
    if (filled) {
      rank.playerid = ghosts[i]->playerId().value_or("");
      rank.playername = ghosts[i]->playerName().value_or("");
      rank.data = ghosts[i]->myTime();
    }
    // The row reads the rank only while it is constructed, so a pointer to the local is enough.
    // Nine rows of height / 9.4 leave a little over: at 940 they take 900.
    addTableElement(
        std::make_shared<LeaderboardEntryView>(0.9 * width, height / 9.4, i, filled ? &rank : nullptr, ownId));
  }
}
