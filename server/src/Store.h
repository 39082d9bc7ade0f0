#pragma once
// Lasting state in SQLite. Players, cars, tracks and tickets are JSON documents keyed
// by id (the shapes the client reads, plus a few server-only keys); accounts, sessions,
// game-service links, ad views, ghosts, chat and the reply cache are plain tables.
// Every call runs inside the caller's transaction.
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "Database.h"

namespace devserver {

using json = nlohmann::json;

struct GhostRow {
    std::string id, trackId, playerId;
    double myTime = 0;
    double created = 0;
    bool final = false;
    std::string cbm;    // JSON text of the raced car's full record
    std::string steps;  // JSON text of the step array
    std::int64_t stepCount = 0;
};

struct ChatRow {
    std::string id, senderId, senderName, message;
    double ts = 0;
    int level = 0;
};

class Catalogue;

class Store {
public:
    // A store that saves tracks needs the catalogue: each track's demand (the level
    // its most demanding part asks) is kept beside it, so that a ticket draw finds the
    // tracks in a player's reach without reading every track.
    explicit Store(Database& db, const Catalogue* catalogue = nullptr);
    void createSchema();
    Database& db() { return db_; }

    // The writer's store keeps up to `most` of the player, car, track and ticket documents it
    // read or wrote, parsed, so that the next change that needs one copies it instead of
    // parsing its text again. Only for the one connection that writes (nobody else
    // changes the rows behind its back), and forgotten whenever a change is undone.
    void keepDocuments(std::size_t most) { keepMost_ = most; }
    void forgetDocuments() {
        kept_.clear();
        trackKeys_.reset();
    }

    std::optional<std::string> meta(const std::string& key);
    void setMeta(const std::string& key, const std::string& value);

    // Documents.
    std::optional<json> player(const std::string& id);
    // Name and xp of a player without reading the whole record.
    struct NameXp {
        std::string name;
        double xp = 0;
    };
    std::optional<NameXp> playerNameXp(const std::string& id);
    bool hasTicket(const std::string& id);
    // The save functions take the document whole: the writer's store keeps it.
    void savePlayer(json doc);
    std::optional<json> car(const std::string& id);
    void saveCar(json doc, const std::string& owner);
    std::optional<json> track(const std::string& id);
    void saveTrack(json doc);
    std::optional<json> ticket(const std::string& id);
    void saveTicket(json doc, const std::string& playerId);
    // The ticket when it belongs to `playerId`.
    std::optional<json> ticketOf(const std::string& id, const std::string& playerId);
    std::vector<std::string> allTrackIds();
    // Ids of the active tracks not owned by `playerId` whose demand is at most `reach`;
    // when none is, those of the least demand.
    std::vector<std::string> otherTracksInReach(const std::string& playerId, int reach);
    // Sets the kept demand of every track anew when the catalogue's part levels
    // changed since it was last set (or it never was).
    void refreshTrackDemands();
    std::vector<std::pair<std::string, std::string>> findPlayers(const std::string& namePart, int max,
                                                                 const std::string& exceptId);
    std::vector<json> topPlayers(int max);
    std::int64_t playerCount();

    // Accounts and sessions.
    void saveAccount(const std::string& playerId, const std::string& hash);
    std::optional<std::string> accountHash(const std::string& playerId);
    void saveSession(const std::string& sid, const std::string& playerId, double expires);
    // The session's player when it has not expired.
    std::optional<std::string> sessionPlayer(const std::string& sid, double now);
    struct SessionRow {
        std::string playerId;
        double expires = 0;
    };
    std::optional<SessionRow> session(const std::string& sid, double now);
    void extendSession(const std::string& sid, double expires);
    bool hasLiveSession(const std::string& playerId, double now);
    void purgeSessions(double now);

    // Game-service links.
    std::optional<std::string> linkedPlayer(const std::string& gsid);
    void link(const std::string& gsid, const std::string& playerId);
    void unlinkPlayer(const std::string& playerId);

    // Ad views: recorded by "/watch", used once by a reward.
    void recordAdView(const std::string& playerId, const std::string& context, double ts);
    bool useAdView(const std::string& playerId, const std::string& context, double notBefore);

    // Ghosts.
    void insertGhost(const GhostRow& g);
    std::optional<GhostRow> ghost(const std::string& id);
    void appendGhostSteps(const std::string& id, const std::string& stepsJson, std::int64_t count, bool final);
    std::vector<GhostRow> finalGhosts(const std::string& trackId, int limit, bool withSteps);
    std::optional<double> bestTime(const std::string& trackId, const std::string& playerId = {});
    void deleteGhost(const std::string& id);
    void setGhostRecording(const std::string& id, double myTime, const std::string& stepsJson, std::int64_t count);
    void deleteStalePendingGhosts(double olderThan);

    // Chat.
    void insertChat(const std::string& lang, const ChatRow& row);
    std::vector<ChatRow> chatSince(const std::string& lang, double since, int limit);
    int chatCountSince(const std::string& senderId, double since);

    // Replies of requests with an idempotency key (sealed text, see Crypto.h).
    std::optional<std::pair<int, std::string>> storedReply(const std::string& id);
    void storeReply(const std::string& id, double ts, int status, const std::string& sealed);
    void purgeReplies(double before);

private:
    // What a ticket draw looks at of a track.
    struct TrackKey {
        std::string owner;
        int demand = 0;
        bool active = false;
    };
    using TrackKeys = std::map<std::string, TrackKey>;  // by id
    // Every track's key; the writer's store keeps them (a draw then reads no row).
    const TrackKeys& trackKeys(std::optional<TrackKeys>& loaded);
    std::optional<json> doc(const char* sql, const std::string& id, char kind);
    void keep(char kind, const std::string& id, json d);
    Database& db_;
    const Catalogue* catalogue_ = nullptr;
    std::size_t keepMost_ = 0;
    std::unordered_map<std::string, json> kept_;  // by kind letter and id
    std::optional<TrackKeys> trackKeys_;
};

}  // namespace devserver
