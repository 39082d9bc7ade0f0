#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "ui/leaderboard/LeaderboardRank.h"

// The server's ranking of all players by points, and when it next changes
// (server seconds). Ranks come sorted by the server's index when it sent
// one, else by points, highest first.
class GlobalLeaderboard {
 public:
  explicit GlobalLeaderboard(const nlohmann::json& result);
  double nextRefresh() const { return _nextRefresh; }
  const std::vector<LeaderboardRank>& ranks() const { return _ranks; }
  // The place shown for each rank: index + 1, or a running count of the
  // ranks without an index.
  std::vector<int> places() const;
  void dispose() { _ranks.clear(); }

 private:
  double _nextRefresh = 0;
  std::vector<LeaderboardRank> _ranks;
};
