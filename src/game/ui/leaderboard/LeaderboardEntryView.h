#pragma once
#include <memory>

#include "ui/KPanel.h"
#include "ui/KTextField.h"
#include "ui/leaderboard/LeaderboardRank.h"

// One row of a track's board: place and name at the left ("you" in green
// for the own run), the time at the right; an empty row shows hyphens.
class LeaderboardEntryView : public KPanel {
 public:
  static constexpr std::uint32_t OWN_COLOR = 0x00FF00;
  static constexpr const char* EMPTY_NAME = "--------------------";
  // rank may be null for an empty row; ownId the own player's id.
  LeaderboardEntryView(double width, double height, int rankIndex, const LeaderboardRank* rank,
                       const std::string& ownId);
  const KTextFieldPtr& left() const { return _left; }
  const KTextFieldPtr& right() const { return _right; }

 private:
  KTextFieldPtr _left, _right;
};
