#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

// How many entries of each kind the client takes from one reply. The bounds
// sit far above what the game's own data holds (in brackets: the
// development server's catalogue), so only a broken or hostile server meets
// them; a reply over one is refused as a failed try with a log line.
struct ReplyLimits {
  static constexpr std::size_t MAX_ITEMS = 2000;             // "getavailableitems" (16)
  static constexpr std::size_t MAX_CARS = 500;               // "getavailablecars" (5)
  static constexpr std::size_t MAX_TRACK_TYPES = 200;        // "getalltracktypes" (6)
  static constexpr std::size_t MAX_TRACK_PART_KINDS = 1000;  // "getavailabletrackparts" (22)
  static constexpr std::size_t MAX_TRACK_PARTS =
      1000;                                       // a track's part ids, when the catalogue sets no lower bound (69)
  static constexpr std::size_t MAX_GHOSTS = 100;  // a track's ghosts (the server sends at most 20)
  static constexpr std::size_t MAX_PLAYER_CARS = 500;   // a player's "cardbids"
  static constexpr std::size_t MAX_PLAYER_LIST = 5000;  // a player's inventory, friends, races, quests, tutorials
  static constexpr std::size_t MAX_LIST_REPLY = 5000;   // leaderboards, player searches, chat messages
  static constexpr std::size_t MAX_CAR_LIST = 100;      // a car's tires, chassis vertices, items, badges (8, 8, 2, 0)

  using Check = std::function<std::string(const nlohmann::json&)>;  // empty text: within bounds
  using Callback = std::function<void(const nlohmann::json&)>;

  static std::string items(const nlohmann::json& reply);
  static std::string cars(const nlohmann::json& reply);  // and each car as below
  static std::string car(const nlohmann::json& reply);
  static std::string trackTypes(const nlohmann::json& reply);
  static std::string trackPartKinds(const nlohmann::json& reply);
  // At most as many part ids as the current catalogue allows in all (the
  // sum of its parts' "maxamount"), never more than MAX_TRACK_PARTS.
  static std::string track(const nlohmann::json& reply);
  static std::string player(const nlohmann::json& reply);
  static std::string list(const nlohmann::json& reply);
  // The most part ids a track may hold under the current catalogue.
  static std::size_t allowedTrackParts();

  // Runs check on the reply first: a reply over its bounds throws BadReply
  // (the request counts a failed try) and callback never sees it.
  static Callback bounded(const char* what, Check check, Callback callback);
};
