/*
 * Turns the server's state into SQLite rows and back, mostly with one short-lived statement per
 * query. Player, car, track and ticket reads by id go through doc(), which looks in kept_ before
 * it asks the database; the matching save functions write the row first and then hand the document
 * to keep(). That memory and the track keys are held over between calls only while keepMost_ is
 * above zero, otherwise each read goes to the tables. createSchema() has to run before the rest,
 * and refreshTrackDemands() after it, since that needs the meta table and the demand column.
 * Lookups that find no row return an empty optional.
 */
#include "Store.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "Catalogue.h"

namespace devserver {

Store::Store(Database& db, const Catalogue* catalogue) : db_(db), catalogue_(catalogue) {}

void Store::createSchema() {
    // Can run again on a filled database: the IF NOT EXISTS clauses leave present tables and
    // indexes as they are. For the same reason a column added to a CREATE TABLE here does not
    // reach a table that already exists; it needs its own ALTER TABLE, as demand has below. The
    // replies table is dropped on each run, while stored replies live in idempotency.
    db_.exec(R"SQL(
CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, name TEXT NOT NULL, namelower TEXT NOT NULL,
  stars INTEGER NOT NULL DEFAULT 0, computer INTEGER NOT NULL DEFAULT 0, doc TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS players_stars ON players(stars DESC);
CREATE TABLE IF NOT EXISTS accounts (player_id TEXT PRIMARY KEY, hash TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS sessions (sid TEXT PRIMARY KEY, player_id TEXT NOT NULL, expires REAL NOT NULL);
CREATE INDEX IF NOT EXISTS sessions_player ON sessions(player_id);
CREATE TABLE IF NOT EXISTS cars (id TEXT PRIMARY KEY, owner TEXT NOT NULL, doc TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS tracks (id TEXT PRIMARY KEY, owner TEXT NOT NULL, active INTEGER NOT NULL, doc TEXT NOT NULL,
  demand INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS tickets (id TEXT PRIMARY KEY, player_id TEXT NOT NULL, doc TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS gslinks (gsid TEXT PRIMARY KEY, player_id TEXT NOT NULL UNIQUE);
CREATE TABLE IF NOT EXISTS adviews (id INTEGER PRIMARY KEY AUTOINCREMENT, player_id TEXT NOT NULL,
  context TEXT NOT NULL, ts REAL NOT NULL, used INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS adviews_player ON adviews(player_id, context, used);
CREATE TABLE IF NOT EXISTS ghosts (id TEXT PRIMARY KEY, track_id TEXT NOT NULL, player_id TEXT NOT NULL,
  mytime REAL NOT NULL, created REAL NOT NULL, final INTEGER NOT NULL, cbm TEXT NOT NULL, steps TEXT NOT NULL,
  stepcount INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS ghosts_track ON ghosts(track_id, final, mytime, created);
CREATE TABLE IF NOT EXISTS chat (id TEXT PRIMARY KEY, lang TEXT NOT NULL, ts REAL NOT NULL, sender_id TEXT NOT NULL,
  sender_name TEXT NOT NULL, level INTEGER NOT NULL, message TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS chat_lang_ts ON chat(lang, ts);
CREATE INDEX IF NOT EXISTS chat_sender_ts ON chat(sender_id, ts);
DROP TABLE IF EXISTS replies;
CREATE TABLE IF NOT EXISTS idempotency (id TEXT PRIMARY KEY, ts REAL NOT NULL, status INTEGER NOT NULL, body BLOB NOT NULL);
CREATE INDEX IF NOT EXISTS idempotency_ts ON idempotency(ts);
)SQL");
    // Data folders from before the demand was kept beside each track.
    bool hasDemand = false;
    {
        Statement s(db_, "SELECT 1 FROM pragma_table_info('tracks') WHERE name = 'demand'");
        hasDemand = s.step();
    }
    // SQLite adds a NOT NULL column only with a default that is not null. Rows already present
    // read 0 until refreshTrackDemands() works out their value.
    if (!hasDemand) db_.exec("ALTER TABLE tracks ADD COLUMN demand INTEGER NOT NULL DEFAULT 0");
}

void Store::refreshTrackDemands() {
    if (!catalogue_) throw std::logic_error("track demands need the catalogue");
    std::string signature = catalogue_->demandSignature();
    // An empty optional equals no string, so a database that never stored a signature goes on to
    // the full pass just like one whose signature differs.
    if (meta("trackdemand") == signature) return;
    // Gathered in full before the first UPDATE, so that the table is not changed while the SELECT
    // still walks over it.
    std::vector<std::pair<std::string, int>> demands;
    {
        // json_extract hands over just the part ids as JSON text, which spares parsing whole track
        // documents.
        Statement s(db_, "SELECT id, json_extract(doc, '$.trackpartids') FROM tracks");
        // The last argument turns parse exceptions off: text that is not JSON becomes a discarded
        // value for trackDemand() instead of ending the whole pass.
        while (s.step())
            demands.emplace_back(s.text(0), catalogue_->trackDemand(json::parse(s.text(1), nullptr, false)));
    }
    for (const auto& [id, demand] : demands)
        Statement(db_, "UPDATE tracks SET demand = ? WHERE id = ?").bind(1, demand).bind(2, id).run();
    // Stored last: if an update throws, the old signature stays and the next call does the work
    // again.
    setMeta("trackdemand", signature);
}

std::optional<std::string> Store::meta(const std::string& key) {
    Statement s(db_, "SELECT value FROM meta WHERE key = ?");
    s.bind(1, key);
    if (!s.step()) return std::nullopt;
    return s.text(0);
}

// The key is the primary key, so the first write inserts and a later one replaces the value.
void Store::setMeta(const std::string& key, const std::string& value) {
    Statement(db_, "INSERT OR REPLACE INTO meta (key, value) VALUES (?, ?)").bind(1, key).bind(2, value).run();
}

// Shared read path of the four document kinds. The statement must take the id as its one parameter
// and return the JSON text as its first column. The caller gets a copy, so changing it leaves the
// kept document alone until a save function is called. An id without a row is not remembered and
// is looked up again next time.
std::optional<json> Store::doc(const char* sql, const std::string& id, char kind) {
    if (keepMost_ > 0) {
        // The kind letter keeps equal ids of different kinds apart: id 42 is p42 for a player and
        // c42 for a car.
        auto it = kept_.find(kind + id);
        if (it != kept_.end()) return it->second;
    }
    Statement s(db_, sql);
    s.bind(1, id);
    if (!s.step()) return std::nullopt;
    // Throws on text that is not valid JSON, unlike the tolerant parse in refreshTrackDemands().
    json d = json::parse(s.text(0));
    if (keepMost_ > 0) keep(kind, id, d);
    return d;
}

// Takes the document by value and moves it in. A full map is emptied whole, even when the id is
// already in it: with a limit of 2 and two documents held, the next call leaves just the new one.
void Store::keep(char kind, const std::string& id, json d) {
    // The save functions call this without looking at the setting, so the check has to be here as
    // well as in doc().
    if (keepMost_ == 0) return;
    if (kept_.size() >= keepMost_) kept_.clear();  // rare: start again with what is used now
    kept_[kind + id] = std::move(d);
}

std::optional<json> Store::player(const std::string& id) {
    return doc("SELECT doc FROM players WHERE id = ?", id, 'p');
}

// Goes to the row and not to kept_, which gives the same answer because savePlayer() writes the
// row before it keeps the document. A document without xp makes json_extract return NULL, read
// here as 0.
std::optional<Store::NameXp> Store::playerNameXp(const std::string& id) {
    Statement s(db_, "SELECT name, json_extract(doc, '$.xp') FROM players WHERE id = ?");
    s.bind(1, id);
    if (!s.step()) return std::nullopt;
    return NameXp{s.text(0), s.isNull(1) ? 0.0 : s.real(1)};
}

bool Store::hasTicket(const std::string& id) {
    Statement s(db_, "SELECT 1 FROM tickets WHERE id = ?");
    s.bind(1, id);
    return s.step();
}

// Works byte by byte. The unsigned char parameter matters because std::tolower is undefined for
// negative values, which a plain char above 127 can be. savePlayer() and findPlayers() both use
// it, so stored and searched names are folded the same way.
static std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The columns beside doc are copies of its fields, there for searching and sorting without JSON; a
// new write path has to keep them in step. A document without _id throws, while a missing name,
// stars or computer falls back to empty, 0 and false.
void Store::savePlayer(json d) {
    std::string name = d.value("playername", "");
    Statement(db_,
              "INSERT OR REPLACE INTO players (id, name, namelower, stars, computer, doc) VALUES (?, ?, ?, ?, ?, ?)")
        .bind(1, d.at("_id").get<std::string>())
        .bind(2, name)
        .bind(3, lower(name))
        .bind(4, d.value("stars", std::int64_t{0}))
        .bind(5, d.value("computer", false) ? 1 : 0)
        .bind(6, d.dump())
        .run();
    // Copied out before the move: the order in which arguments are evaluated is not fixed, so
    // reading the id inside the call could meet a document already moved from.
    std::string id = d.at("_id").get<std::string>();
    keep('p', id, std::move(d));
}

std::optional<json> Store::car(const std::string& id) { return doc("SELECT doc FROM cars WHERE id = ?", id, 'c'); }

// Cars carry their key as id, where players, tracks and tickets use _id. The owner comes from the
// caller and is not read from the document.
void Store::saveCar(json d, const std::string& owner) {
    Statement(db_, "INSERT OR REPLACE INTO cars (id, owner, doc) VALUES (?, ?, ?)")
        .bind(1, d.at("id").get<std::string>())
        .bind(2, owner)
        .bind(3, d.dump())
        .run();
    std::string id = d.at("id").get<std::string>();
    keep('c', id, std::move(d));
}

std::optional<json> Store::track(const std::string& id) { return doc("SELECT doc FROM tracks WHERE id = ?", id, 't'); }

void Store::saveTrack(json d) {
    // Without the catalogue no demand can be worked out, and otherTracksInReach() chooses by that
    // number, so nothing is written at all.
    if (!catalogue_) throw std::logic_error("saving a track needs the catalogue");
    const std::string id = d.at("_id").get<std::string>();
    const int demand = catalogue_->trackDemand(d.value("trackpartids", json::array()));
    Statement(db_, "INSERT OR REPLACE INTO tracks (id, owner, active, doc, demand) VALUES (?, ?, ?, ?, ?)")
        .bind(1, id)
        .bind(2, d.value("owner", ""))
        .bind(3, d.value("isactive", false) ? 1 : 0)
        .bind(4, d.dump())
        .bind(5, demand)
        .run();
    // Updated only when the keys are already loaded; otherwise the next trackKeys() call reads
    // this row from the table anyway. It has to come before keep(), which takes the document away.
    if (trackKeys_) (*trackKeys_)[id] = TrackKey{d.value("owner", ""), demand, d.value("isactive", false)};
    keep('t', id, std::move(d));
}

std::optional<json> Store::ticket(const std::string& id) {
    return doc("SELECT doc FROM tickets WHERE id = ?", id, 'k');
}

void Store::saveTicket(json d, const std::string& playerId) {
    Statement(db_, "INSERT OR REPLACE INTO tickets (id, player_id, doc) VALUES (?, ?, ?)")
        .bind(1, d.at("_id").get<std::string>())
        .bind(2, playerId)
        .bind(3, d.dump())
        .run();
    std::string id = d.at("_id").get<std::string>();
    keep('k', id, std::move(d));
}

// Asks the database even when the ticket is kept, because kept_ does not record the player_id
// column. Another player's ticket gives the same empty result as an unknown id.
std::optional<json> Store::ticketOf(const std::string& id, const std::string& playerId) {
    Statement s(db_, "SELECT doc FROM tickets WHERE id = ? AND player_id = ?");
    s.bind(1, id).bind(2, playerId);
    if (!s.step()) return std::nullopt;
    return json::parse(s.text(0));
}

std::vector<std::string> Store::allTrackIds() {
    Statement s(db_, "SELECT id FROM tracks ORDER BY id");
    std::vector<std::string> out;
    while (s.step()) out.push_back(s.text(0));
    return out;
}

// The reference points either into trackKeys_ or into the caller's `loaded`, so the caller must
// keep `loaded` alive as long as it uses the result. Kept keys are read once and then changed in
// place by saveTrack() until forgetDocuments() drops them.
const Store::TrackKeys& Store::trackKeys(std::optional<TrackKeys>& loaded) {
    if (keepMost_ > 0 && trackKeys_) return *trackKeys_;
    loaded.emplace();
    Statement s(db_, "SELECT id, owner, demand, active FROM tracks");
    while (s.step()) (*loaded)[s.text(0)] = TrackKey{s.text(1), static_cast<int>(s.integer(2)), s.integer(3) != 0};
    if (keepMost_ == 0) return *loaded;
    trackKeys_ = std::move(loaded);
    return *trackKeys_;
}

// Two passes over the keys: the first finds the lowest demand among the active tracks of others,
// the second collects those within the limit. The ids come out sorted, as the map is ordered by
// id.
std::vector<std::string> Store::otherTracksInReach(const std::string& playerId, int reach) {
    std::optional<TrackKeys> loaded;
    const TrackKeys& keys = trackKeys(loaded);
    // With no track in reach, those of the least demand.
    std::optional<int> least;
    for (const auto& [id, k] : keys)
        if (k.active && k.owner != playerId) least = least ? std::min(*least, k.demand) : k.demand;
    // With demands 7, 9 and 9, a reach of 5 gives the limit max(5, 7) = 7 and so the first track,
    // while a reach of 9 gives all three. With no such track at all the limit is just the reach
    // and the result is empty.
    const int limit = std::max(reach, least.value_or(reach));
    std::vector<std::string> out;
    for (const auto& [id, k] : keys)
        if (k.active && k.owner != playerId && k.demand <= limit) out.push_back(id);
    return out;
}

std::vector<std::pair<std::string, std::string>> Store::findPlayers(const std::string& namePart, int max,
                                                                    const std::string& exceptId) {
    std::string pattern;
    // Escapes the wildcards of LIKE, so that they match themselves: a_b becomes a\_b and does not
    // find axb. The backslash is escaped too, being the escape character named in the query.
    for (char c : lower(namePart)) {
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    // The comparison in ORDER BY yields 1 or 0, which puts names equal to the search text first
    // and the others after them by name. An empty search text matches every name.
    Statement s(db_,
                "SELECT id, name FROM players WHERE namelower LIKE ? ESCAPE '\\' AND id != ? "
                "ORDER BY (namelower = ?) DESC, name LIMIT ?");
    s.bind(1, "%" + pattern + "%").bind(2, exceptId).bind(3, lower(namePart)).bind(4, max);
    std::vector<std::pair<std::string, std::string>> out;
    while (s.step()) out.emplace_back(s.text(0), s.text(1));
    return out;
}

// Sorts by the stars column, which savePlayer() fills from the document, with ties in order of
// name. Rows marked computer are listed as well.
std::vector<json> Store::topPlayers(int max) {
    Statement s(db_, "SELECT id, name, stars FROM players ORDER BY stars DESC, name LIMIT ?");
    s.bind(1, max);
    std::vector<json> out;
    while (s.step()) out.push_back(json{{"playerid", s.text(0)}, {"playername", s.text(1)}, {"points", s.integer(2)}});
    return out;
}

std::int64_t Store::playerCount() {
    Statement s(db_, "SELECT COUNT(*) FROM players");
    // COUNT without grouping returns one row even for an empty table, so the result of step()
    // needs no check.
    s.step();
    return s.integer(0);
}

void Store::saveAccount(const std::string& playerId, const std::string& hash) {
    Statement(db_, "INSERT OR REPLACE INTO accounts (player_id, hash) VALUES (?, ?)")
        .bind(1, playerId)
        .bind(2, hash)
        .run();
}

std::optional<std::string> Store::accountHash(const std::string& playerId) {
    Statement s(db_, "SELECT hash FROM accounts WHERE player_id = ?");
    s.bind(1, playerId);
    if (!s.step()) return std::nullopt;
    return s.text(0);
}

// A plain INSERT: an sid that already exists breaks the primary key and fails, so a session is not
// passed on to another player.
void Store::saveSession(const std::string& sid, const std::string& playerId, double expires) {
    Statement(db_, "INSERT INTO sessions (sid, player_id, expires) VALUES (?, ?, ?)")
        .bind(1, sid)
        .bind(2, playerId)
        .bind(3, expires)
        .run();
}

// The end itself no longer counts as live: with expires at 100 the session holds at 99.9 and not
// at 100. purgeSessions() uses the exact opposite condition, so it removes no live session.
std::optional<std::string> Store::sessionPlayer(const std::string& sid, double now) {
    Statement s(db_, "SELECT player_id FROM sessions WHERE sid = ? AND expires > ?");
    s.bind(1, sid).bind(2, now);
    if (!s.step()) return std::nullopt;
    return s.text(0);
}

std::optional<Store::SessionRow> Store::session(const std::string& sid, double now) {
    Statement s(db_, "SELECT player_id, expires FROM sessions WHERE sid = ? AND expires > ?");
    s.bind(1, sid).bind(2, now);
    if (!s.step()) return std::nullopt;
    return SessionRow{s.text(0), s.real(1)};
}

// Sets the end as given, without comparing it to the old one. An unknown sid changes nothing.
void Store::extendSession(const std::string& sid, double expires) {
    Statement(db_, "UPDATE sessions SET expires = ? WHERE sid = ?").bind(1, expires).bind(2, sid).run();
}

bool Store::hasLiveSession(const std::string& playerId, double now) {
    Statement s(db_, "SELECT 1 FROM sessions WHERE player_id = ? AND expires > ? LIMIT 1");
    s.bind(1, playerId).bind(2, now);
    return s.step();
}

void Store::purgeSessions(double now) { Statement(db_, "DELETE FROM sessions WHERE expires <= ?").bind(1, now).run(); }

std::optional<std::string> Store::linkedPlayer(const std::string& gsid) {
    Statement s(db_, "SELECT player_id FROM gslinks WHERE gsid = ?");
    s.bind(1, gsid);
    if (!s.step()) return std::nullopt;
    return s.text(0);
}

// Keeps links one to one. With g1 linked to A and g2 to B, linking g1 to B first deletes the g2
// row, then replaces the g1 row, and A is left without a link.
void Store::link(const std::string& gsid, const std::string& playerId) {
    unlinkPlayer(playerId);
    Statement(db_, "INSERT OR REPLACE INTO gslinks (gsid, player_id) VALUES (?, ?)")
        .bind(1, gsid)
        .bind(2, playerId)
        .run();
}

void Store::unlinkPlayer(const std::string& playerId) {
    Statement(db_, "DELETE FROM gslinks WHERE player_id = ?").bind(1, playerId).run();
}

void Store::recordAdView(const std::string& playerId, const std::string& context, double ts) {
    Statement(db_, "INSERT INTO adviews (player_id, context, ts) VALUES (?, ?, ?)")
        .bind(1, playerId)
        .bind(2, context)
        .bind(3, ts)
        .run();
}

// Spends one view per call and takes the oldest that still counts, which leaves the newer ones
// usable for longer. With unused views at 10 and 20 and notBefore 15, the one at 20 is spent; a
// second call returns false.
bool Store::useAdView(const std::string& playerId, const std::string& context, double notBefore) {
    Statement s(
        db_, "SELECT id FROM adviews WHERE player_id = ? AND context = ? AND used = 0 AND ts >= ? ORDER BY ts LIMIT 1");
    s.bind(1, playerId).bind(2, context).bind(3, notBefore);
    if (!s.step()) return false;
    std::int64_t id = s.integer(0);
    Statement(db_, "UPDATE adviews SET used = 1 WHERE id = ?").bind(1, id).run();
    return true;
}

// Relies on the column order shared by the queries in ghost() and finalGhosts(); a change to one
// has to be made in all of them and here.
static GhostRow ghostFrom(Statement& s, bool withSteps) {
    GhostRow g;
    g.id = s.text(0);
    g.trackId = s.text(1);
    g.playerId = s.text(2);
    g.myTime = s.real(3);
    g.created = s.real(4);
    g.final = s.integer(5) != 0;
    g.cbm = s.text(6);
    // Without steps the query puts an empty text in column 7, so that the step count stays in
    // column 8 in both cases.
    if (withSteps) g.steps = s.text(7);
    g.stepCount = s.integer(8);
    return g;
}

// Empty steps are stored as an empty JSON array, so the text can be parsed later. An id that
// already exists makes the insert fail.
void Store::insertGhost(const GhostRow& g) {
    Statement(db_,
              "INSERT INTO ghosts (id, track_id, player_id, mytime, created, final, cbm, steps, stepcount) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .bind(1, g.id)
        .bind(2, g.trackId)
        .bind(3, g.playerId)
        .bind(4, g.myTime)
        .bind(5, g.created)
        .bind(6, g.final ? 1 : 0)
        .bind(7, g.cbm)
        .bind(8, g.steps.empty() ? std::string("[]") : g.steps)
        .bind(9, g.stepCount)
        .run();
}

std::optional<GhostRow> Store::ghost(const std::string& id) {
    Statement s(
        db_, "SELECT id, track_id, player_id, mytime, created, final, cbm, steps, stepcount FROM ghosts WHERE id = ?");
    s.bind(1, id);
    if (!s.step()) return std::nullopt;
    return ghostFrom(s, true);
}

// Replaces the stored text and count instead of adding to them, so both must cover the whole
// recording, earlier steps included.
void Store::appendGhostSteps(const std::string& id, const std::string& stepsJson, std::int64_t count, bool final) {
    Statement(db_, "UPDATE ghosts SET steps = ?, stepcount = ?, final = ? WHERE id = ?")
        .bind(1, stepsJson)
        .bind(2, count)
        .bind(3, final ? 1 : 0)
        .bind(4, id)
        .run();
}

// Fastest first, and of equal times the earlier created one. The ghosts_track index has its
// columns in just this order, so SQLite can stop at the limit without sorting.
std::vector<GhostRow> Store::finalGhosts(const std::string& trackId, int limit, bool withSteps) {
    Statement s(db_, withSteps
                         ? "SELECT id, track_id, player_id, mytime, created, final, cbm, steps, stepcount FROM ghosts "
                           "WHERE track_id = ? AND final = 1 ORDER BY mytime, created LIMIT ?"
                         : "SELECT id, track_id, player_id, mytime, created, final, cbm, '', stepcount FROM ghosts "
                           "WHERE track_id = ? AND final = 1 ORDER BY mytime, created LIMIT ?");
    s.bind(1, trackId).bind(2, limit);
    std::vector<GhostRow> out;
    while (s.step()) out.push_back(ghostFrom(s, withSteps));
    return out;
}

std::optional<double> Store::bestTime(const std::string& trackId, const std::string& playerId) {
    Statement s(db_, playerId.empty()
                         ? "SELECT MIN(mytime) FROM ghosts WHERE track_id = ? AND final = 1"
                         : "SELECT MIN(mytime) FROM ghosts WHERE track_id = ? AND final = 1 AND player_id = ?");
    // The second parameter exists only in the query for a single player, so it is bound only then.
    s.bind(1, trackId);
    if (!playerId.empty()) s.bind(2, playerId);
    // MIN over no rows still returns one row, holding NULL, so the null check is what tells that
    // there is no final ghost.
    if (!s.step() || s.isNull(0)) return std::nullopt;
    return s.real(0);
}

// Leaves the final mark as it is; appendGhostSteps() is the method that sets it.
void Store::setGhostRecording(const std::string& id, double myTime, const std::string& stepsJson, std::int64_t count) {
    Statement(db_, "UPDATE ghosts SET mytime = ?, steps = ?, stepcount = ? WHERE id = ?")
        .bind(1, myTime)
        .bind(2, stepsJson)
        .bind(3, count)
        .bind(4, id)
        .run();
}

void Store::deleteGhost(const std::string& id) { Statement(db_, "DELETE FROM ghosts WHERE id = ?").bind(1, id).run(); }

// Final ghosts stay whatever their age, and so does a pending one created exactly at the limit.
void Store::deleteStalePendingGhosts(double olderThan) {
    Statement(db_, "DELETE FROM ghosts WHERE final = 0 AND created < ?").bind(1, olderThan).run();
}

void Store::insertChat(const std::string& lang, const ChatRow& r) {
    Statement(db_,
              "INSERT INTO chat (id, lang, ts, sender_id, sender_name, level, message) VALUES (?, ?, ?, ?, ?, ?, ?)")
        .bind(1, r.id)
        .bind(2, lang)
        .bind(3, r.ts)
        .bind(4, r.senderId)
        .bind(5, r.senderName)
        .bind(6, r.level)
        .bind(7, r.message)
        .run();
}

std::vector<ChatRow> Store::chatSince(const std::string& lang, double since, int limit) {
    // A message names its writer as the writer is now: the name and level of
    // the player record, the ones stored with the message only for a writer
    // that is gone.
    Statement s(
        db_,
        "SELECT c.id, c.sender_id, COALESCE(p.name, c.sender_name), c.message, c.ts, "
        "COALESCE(json_extract(p.doc, '$.level'), c.level) FROM chat c LEFT JOIN players p ON p.id = c.sender_id "
        "WHERE c.lang = ? AND c.ts >= ? ORDER BY c.ts DESC LIMIT ?");
    s.bind(1, lang).bind(2, since).bind(3, limit);
    std::vector<ChatRow> out;
    while (s.step())
        out.push_back(ChatRow{s.text(0), s.text(1), s.text(2), s.text(3), s.real(4), static_cast<int>(s.integer(5))});
    return out;
}

// Counts over all languages together, a message exactly at `since` included.
int Store::chatCountSince(const std::string& senderId, double since) {
    Statement s(db_, "SELECT COUNT(*) FROM chat WHERE sender_id = ? AND ts >= ?");
    s.bind(1, senderId).bind(2, since);
    s.step();
    return static_cast<int>(s.integer(0));
}

std::optional<std::pair<int, std::string>> Store::storedReply(const std::string& id) {
    Statement s(db_, "SELECT status, body FROM idempotency WHERE id = ?");
    s.bind(1, id);
    if (!s.step()) return std::nullopt;
    // Read as a blob, matching bindBlob in storeReply(), because sealed bytes need not be valid
    // text. The body is handed back still sealed.
    return std::make_pair(static_cast<int>(s.integer(0)), s.blob(1));
}

void Store::storeReply(const std::string& id, double ts, int status, const std::string& sealed) {
    // A second reply under the same id takes the place of the first, along with its time, which
    // purgeReplies() goes by.
    Statement(db_, "INSERT OR REPLACE INTO idempotency (id, ts, status, body) VALUES (?, ?, ?, ?)")
        .bind(1, id)
        .bind(2, ts)
        .bind(3, status)
        .bindBlob(4, sealed)
        .run();
}

void Store::purgeReplies(double before) {
    Statement(db_, "DELETE FROM idempotency WHERE ts < ?").bind(1, before).run();
}

}  // namespace devserver
