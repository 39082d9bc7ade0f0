// The global board's order and places: the server's index where it sent
// one (0 counts as none), else points, highest first.
#include <gtest/gtest.h>

#include "ui/leaderboard/GlobalLeaderboard.h"

TEST(GlobalLeaderboard, IndexedEntriesComeByIndexTheOthersFirstNumberedInTurn) {
  const nlohmann::json result = {{"nextrefresh", 1000},
                                 {"entries",
                                  {{{"playerid", "c"}, {"playername", "C"}, {"points", 10}, {"index", 6}},
                                   {{"playerid", "a"}, {"playername", "A"}, {"points", 30}},
                                   {{"playerid", "b"}, {"playername", "B"}, {"points", 20}, {"index", 5}}}}};
  GlobalLeaderboard board(result);
  ASSERT_EQ(board.ranks().size(), 3u);
  EXPECT_EQ(board.ranks()[0].playername, "A");
  EXPECT_EQ(board.ranks()[1].playername, "B");
  EXPECT_EQ(board.ranks()[2].playername, "C");
  EXPECT_EQ(board.places(), (std::vector<int>{1, 6, 7}));
  EXPECT_EQ(board.nextRefresh(), 1000);
}

TEST(GlobalLeaderboard, WithoutIndexesByPointsAndZeroIsNoIndex) {
  const nlohmann::json result = {{"entries",
                                  {{{"playerid", "a"}, {"playername", "A"}, {"points", 5.9}, {"index", 0}},
                                   {{"playerid", "b"}, {"playername", "B"}, {"points", 50}},
                                   {{"playerid", "c"}, {"playername", "C"}, {"points", 7}},
                                   "not an entry"}}};
  GlobalLeaderboard board(result);
  ASSERT_EQ(board.ranks().size(), 3u);
  EXPECT_EQ(board.ranks()[0].playername, "B");
  EXPECT_EQ(board.ranks()[2].playername, "A");
  EXPECT_EQ(board.places(), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(GlobalLeaderboard(nlohmann::json::array()).ranks().empty());
}

// A hostile or broken server: an index that no place can be (the place is one
// more than it) counts as none, and the board still reads and numbers in turn.
TEST(GlobalLeaderboard, AnIndexPastWhatAPlaceCanBeIsNone) {
  const nlohmann::json result = {{"entries",
                                  {{{"playerid", "a"}, {"playername", "A"}, {"points", 1}, {"index", 4.4e113}},
                                   {{"playerid", "b"}, {"playername", "B"}, {"points", 2}, {"index", 5}},
                                   {{"playerid", "c"}, {"playername", "C"}, {"points", 3}, {"index", 2147483647}},
                                   {{"playerid", "d"}, {"playername", "D"}, {"points", 4}, {"index", -1e300}}}}};
  GlobalLeaderboard board(result);
  ASSERT_EQ(board.ranks().size(), 4u);
  std::vector<std::string> order;
  for (const auto& r : board.ranks()) order.push_back(r.playername);
  EXPECT_EQ(order, (std::vector<std::string>{"A", "C", "D", "B"}));
  EXPECT_EQ(board.places(), (std::vector<int>{1, 2, 3, 6}));
}
