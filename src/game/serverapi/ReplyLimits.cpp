/*
 * Counts the lists in a server reply and words a complaint when one is too long; empty text means
 * the reply passes. Each check finds its lists through member or listOf, measures them with sizeOf
 * and lets over compare and phrase. bounded ties such a check to a request's callback, so the
 * count is taken when the reply arrives and before the callback sees it.
 */
#include "serverapi/ReplyLimits.h"

#include <algorithm>
#include <initializer_list>

#include "context/GameContext.h"
#include "model/BuildableTrackPart.h"
#include "serverapi/BadReply.h"

using nlohmann::json;

namespace {
// A missing list or a value that is not an array counts as 0 and so passes: these checks judge
// length, not shape.
std::size_t sizeOf(const json* v) { return v && v->is_array() ? v->size() : 0; }

const json* member(const json& obj, const char* key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

// The bound itself is still allowed: 500 cars pass, 501 give "501 cars, at most 500 are taken".
std::string over(const std::string& what, std::size_t count, std::size_t max) {
  if (count <= max) return {};
  return std::to_string(count) + " " + what + ", at most " + std::to_string(max) + " are taken";
}

// A top-level list, or the list under key of an object.
const json* listOf(const json& reply, const char* key) { return reply.is_array() ? &reply : member(reply, key); }
}  // namespace

std::string ReplyLimits::items(const json& reply) { return over("items", sizeOf(listOf(reply, "items")), MAX_ITEMS); }

std::string ReplyLimits::cars(const json& reply) {
  const json* list = listOf(reply, "cars");
  // The list's own length is tested before the loop, so an oversized list is refused without
  // walking its entries.
  if (auto why = over("cars", sizeOf(list), MAX_CARS); !why.empty()) return why;
  if (!list || !list->is_array()) return {};
  for (const json& entry : *list) {
    if (auto why = car(entry); !why.empty()) return why;
  }
  return {};
}

std::string ReplyLimits::car(const json& reply) {
  const json* body = member(reply, "body");
  // The vertices sit one level deeper, under "body"; without a body the null pointer counts as an
  // empty list.
  for (auto [what, list] : {std::pair{"tires", member(reply, "tires")}, std::pair{"items", member(reply, "items")},
                            std::pair{"badges", member(reply, "badges")},
                            std::pair{"chassis vertices", body ? member(*body, "b2verts") : nullptr}}) {
    if (auto why = over(std::string("car ") + what, sizeOf(list), MAX_CAR_LIST); !why.empty()) return why;
  }
  return {};
}

std::string ReplyLimits::trackTypes(const json& reply) {
  return over("track types", sizeOf(listOf(reply, "tracktypes")), MAX_TRACK_TYPES);
}

std::string ReplyLimits::trackPartKinds(const json& reply) {
  // "partlist" is looked up inside "parts" when that is an object, otherwise at the top level of
  // the reply.
  const json* holder = &reply;
  if (const json* parts = member(reply, "parts"); parts && parts->is_object()) holder = parts;
  return over("track parts in the catalogue", sizeOf(member(*holder, "partlist")), MAX_TRACK_PART_KINDS);
}

// Parts with maxamounts of 8 and 20 allow 28 ids; if a third has 0, the answer is MAX_TRACK_PARTS.
// The same fallback holds while there is no context or the catalogue is empty.
std::size_t ReplyLimits::allowedTrackParts() {
  GameContext* ctx = GameContext::Instance();
  const auto& catalogue = ctx ? ctx->buildableTrackParts() : nullptr;
  if (!catalogue || catalogue->empty()) return MAX_TRACK_PARTS;
  std::size_t sum = 0;
  for (const auto& [id, part] : *catalogue) {
    // A part without a positive "maxamount" has no limit of its own.
    if (!part || part->maxAmount() <= 0) return MAX_TRACK_PARTS;
    sum += static_cast<std::size_t>(part->maxAmount());
    // Leaving at the cap also keeps the sum from growing without bound over a long catalogue.
    if (sum >= MAX_TRACK_PARTS) return MAX_TRACK_PARTS;
  }
  return sum;
}

std::string ReplyLimits::track(const json& reply) {
  if (auto why = over("track part ids", sizeOf(member(reply, "trackpartids")), allowedTrackParts()); !why.empty())
    return why;
  if (auto why = over("ghosts", sizeOf(member(reply, "ghostcars")), MAX_GHOSTS); !why.empty()) return why;
  return over("excluded cars", sizeOf(member(reply, "excludedcarids")), MAX_CARS);
}

std::string ReplyLimits::player(const json& reply) {
  if (auto why = over("car ids", sizeOf(member(reply, "cardbids")), MAX_PLAYER_CARS); !why.empty()) return why;
  for (const char* key :
       {"inventory", "friends", "playersraces", "openQuests", "unclaimedQuests", "finishedtutorialids"}) {
    if (auto why = over(std::string(key) + " entries", sizeOf(member(reply, key)), MAX_PLAYER_LIST); !why.empty())
      return why;
  }
  return {};
}

// Takes a bare array or an object, where each direct member that is an array is measured by
// itself; lists nested deeper are not counted.
std::string ReplyLimits::list(const json& reply) {
  if (reply.is_array()) return over("entries", reply.size(), MAX_LIST_REPLY);
  if (reply.is_object()) {
    for (const auto& [key, value] : reply.items()) {
      if (auto why = over(key + " entries", sizeOf(&value), MAX_LIST_REPLY); !why.empty()) return why;
    }
  }
  return {};
}

// what is kept as a bare pointer until the reply comes, so pass a string literal or other text
// that outlives the request. An empty check or callback is skipped.
ReplyLimits::Callback ReplyLimits::bounded(const char* what, Check check, Callback callback) {
  return [what, check = std::move(check), callback = std::move(callback)](const json& reply) {
    if (check) {
      if (std::string why = check(reply); !why.empty()) throw BadReply(std::string(what) + ": " + why);
    }
    if (callback) callback(reply);
  };
}
