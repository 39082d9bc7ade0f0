#pragma once
#include <string>

// One row of a leaderboard: who, and their points (global board) or race
// time in seconds (track board); index is the server's position from 0,
// -1 when it sent none.
struct LeaderboardRank {
  std::string playername;
  std::string playerid;
  double data = 0;
  int index = -1;
};
