// Friends, player search, quests and the chat rooms (one per language).
#include <algorithm>
#include <cctype>
#include <set>

#include "ApiError.h"
#include "GameLogic.h"
#include "OpContext.h"
#include "Validation.h"

namespace devserver {

namespace {

// An empty name gives an empty array without asking the store. The store is asked for at most 50
// players: a maxResults of 200 becomes 50, while the default of 20 stays.
json findPlayer(OpContext& c) {
    std::string name = getText(c.body, "name", 0, 40);
    int max = static_cast<int>(getIntOr(c.body, "maxResults", 1, 1000, 20));
    json out = json::array();
    if (name.empty()) return out;
    // The searching player is found too: the own page is reached this way.
    for (const auto& [id, n] : c.store.findPlayers(name, std::min(max, 50), ""))
        out.push_back(json{{"_id", id}, {"playername", n}});
    return out;
}

// An id that is already listed, is the player's own, is not found in the store or would be the
// 201st friend adds nothing, yet the reply has the same form as after a success. The quest event
// is counted only for a real addition, so repeating the request does not advance a quest.
json addFriend(OpContext& c) {
    std::string id = getId(c.body, "id");
    json& ids = c.me()["friendids"];
    bool known = std::find(ids.begin(), ids.end(), json(id)) != ids.end();
    if (!known && id != c.playerId && c.store.player(id) && ids.size() < 200) {
        ids.push_back(id);
        questEvent(c.cat, c.me(), "addfriend", 1);
    }
    return playerOut(c.store, c.me(), true);
}

json removeFriend(OpContext& c) {
    std::string id = getId(c.body, "id");
    json& ids = c.me()["friendids"];
    // Removes every copy of the id; when there is none the list stays as it is.
    ids.erase(std::remove(ids.begin(), ids.end(), json(id)), ids.end());
    return playerOut(c.store, c.me(), true);
}

// Splits the unclaimed quests into the one asked for and the rest, then pays out. An id that
// matches nothing leaves the player unchanged and still gets the normal reply. Only the first
// match is taken; a second entry with the same id stays in the list.
json claimQuest(OpContext& c) {
    std::string id = getId(c.body, "questid");
    json& me = c.me();
    json rest = json::array();
    const json* claimed = nullptr;
    json found;
    for (const auto& q : me["unclaimedQuests"]) {
        if (!claimed && q.value("id", "") == id) {
            // A copy, because the list that q refers into is replaced before the reward is read.
            found = q;
            claimed = &found;
        } else {
            rest.push_back(q);
        }
    }
    if (claimed) {
        // Storing the shortened list is what keeps a repeated request from being paid again for
        // this entry.
        me["unclaimedQuests"] = rest;
        payPlayer(me, Money::from(found.value("reward", json::object())));
        // The reward comes from the player's own quest entry but the xp from the catalogue, so a
        // quest the catalogue does not hold pays its money and 0 xp.
        double xp = 0;
        for (const auto& q : c.cat.quests())
            if (q.value("id", "") == id) xp = q.value("xp", 0.0);
        addXp(me, xp);
        fillQuests(c.cat, me);
    }
    return playerOut(c.store, me, true);
}

// Chat rooms: known languages have their own room, every other code joins English.
std::string room(const std::string& lang) {
    static const std::set<std::string> known = {"en", "de", "fr", "es", "it", "pt", "nl", "pl",
                                                "ru", "tr", "ja", "ko", "zh", "sv", "da", "fi"};
    // Only the part before the first separator counts, in lower case: "de-AT" and "DE_at" both
    // give "de".
    std::string base;
    for (char ch : lang) {
        if (ch == '-' || ch == '_') break;
        base += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return known.count(base) ? base : "en";
}

// Takes the language as the client sent it and maps it to a room here, so callers must not do so
// first.
json messages(OpContext& c, const std::string& lang, double since) {
    json list = json::array();
    for (const auto& m : c.store.chatSince(room(lang), since, 100))
        list.push_back(json{{"_id", m.id},
                            {"senderid", m.senderId},
                            {"sendername", m.senderName},
                            {"message", m.message},
                            {"ts", m.ts},
                            {"level", m.level}});
    return json{{"messages", list}};
}

double window(OpContext& c) { return c.eco().value("chatwindowseconds", 30.0); }

// A startts ahead of the server's time is capped at c.now. With now at 1000 and a window of 30, a
// startts of 1200 reads from 970 and one of 900 from 870.
json getChat(OpContext& c) {
    std::string lang = getLang(c.body, "lang");
    double start = getNumber(c.body, "startts", -1e12, 1e12);
    // The client asks from its newest held message (from now while it holds none);
    // a short look back covers messages stamped out of order.
    return messages(c, lang, std::min(start, c.now) - window(c));
}

json sendChat(OpContext& c) {
    std::string lang = getLang(c.body, "lang");
    std::string text = getText(c.body, "message", 1, 140);
    json& me = c.me();
    // A flood is dropped quietly: the reply stays a good one.
    if (c.store.chatCountSince(c.playerId, c.now - 60) < c.eco().value("chatmaxperminute", 10)) {
        // With the default limit of 10, a player with nine messages in the last 60 seconds may add
        // a tenth, and the next is dropped. The row is stored before messages() reads, and both go
        // through room(), so the reply is read from the room just written to.
        ChatRow row{newId("m"), c.playerId, me.value("playername", ""), text, c.now, me.value("level", 0)};
        c.store.insertChat(room(lang), row);
    }
    return messages(c, lang, c.now - window(c));
}

}  // namespace

// The flag is true for the operations that change the player or the chat and false for the two
// that only read.
void addSocialOps(OpTable& t) {
    t["findplayer"] = {findPlayer, false};
    t["addfriend"] = {addFriend, true};
    t["removefriend"] = {removeFriend, true};
    t["claimquest"] = {claimQuest, true};
    t["getchatmessages"] = {getChat, false};
    t["sendchatmessage"] = {sendChat, true};
}

}  // namespace devserver
