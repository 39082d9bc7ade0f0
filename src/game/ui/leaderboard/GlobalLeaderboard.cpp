/*
 * Turns a server reply into sorted ranks and the places shown beside them. The constructor does
 * the parsing and sorting, and places() later gives one number per rank in the same order. A
 * missing or wrongly typed field reads as zero or empty text, and an entry that isn't an object is
 * dropped.
 */
#include "ui/leaderboard/GlobalLeaderboard.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
double number(const nlohmann::json& o, const char* key) {
  const auto it = o.find(key);
  return it != o.end() && it->is_number() ? it->get<double>() : 0.0;
}
std::string text(const nlohmann::json& o, const char* key) {
  const auto it = o.find(key);
  return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

GlobalLeaderboard::GlobalLeaderboard(const nlohmann::json& result) {
  if (!result.is_object()) return;
  _nextRefresh = number(result, "nextrefresh");
  const auto entries = result.find("entries");
  if (entries == result.end() || !entries->is_array()) return;
  bool indexed = false;
  for (const auto& e : *entries) {
    if (!e.is_object()) continue;
    LeaderboardRank r;
    r.playerid = text(e, "playerid");
    r.playername = text(e, "playername");
    r.data = number(e, "points");
    // A position past what the board can show (its place is one more) is
    // no position: the rank is counted like one the server sent none for.
    const double index = std::trunc(number(e, "index"));
    // A missing index reads as 0, so a sent 0 keeps -1 as well. Indexes 0, 1, 2 are stored as -1,
    // 1, 2: the first still sorts ahead, and places() gives 1, 2, 3.
    if (index != 0 && std::abs(index) < std::numeric_limits<int>::max()) {
      r.index = static_cast<int>(index);
      indexed = true;
    }
    _ranks.push_back(std::move(r));
  }
  if (indexed) {
    std::stable_sort(_ranks.begin(), _ranks.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
  } else {
    // Only whole points count: 10.9 and 10.2 tie and keep the order the server sent.
    std::stable_sort(_ranks.begin(), _ranks.end(),
                     [](const auto& a, const auto& b) { return std::trunc(a.data) > std::trunc(b.data); });
  }
}

std::vector<int> GlobalLeaderboard::places() const {
  std::vector<int> out;
  int running = 0;
  for (const auto& r : _ranks) out.push_back(r.index >= 0 ? r.index + 1 : ++running);
  return out;
}
