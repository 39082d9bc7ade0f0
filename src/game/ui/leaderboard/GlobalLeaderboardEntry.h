#pragma once
#include "ui/KPanel.h"
#include "ui/KTextField.h"
#include "ui/leaderboard/LeaderboardRank.h"

class TapHelper;

// One global rank: place and name at the left, points at the right; a tap
// opens that player's page (never the own one).
class GlobalLeaderboardEntry : public KPanel {
 public:
  GlobalLeaderboardEntry(double width, double height, const LeaderboardRank& entry, int place,
                         const std::string& ownId);
  ~GlobalLeaderboardEntry() override;
  void dispose() override;
  const KTextFieldPtr& left() const { return _left; }
  const KTextFieldPtr& right() const { return _right; }

 private:
  KTextFieldPtr _left, _right;
  std::unique_ptr<TapHelper> _tap;
};
