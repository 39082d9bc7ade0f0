/*
 * Answers the game's requests by checking them on the calling thread and sending everything that
 * writes through one Writer. Each entry point runs its checks under guarded(), which either yields
 * a finished reply or leaves behind a change to be queued. Player operations that only read run on
 * a leased reader connection and move to the writer when they turn out to need a write. Changes
 * use store_ and db_, and replies to keyed requests are stored so that a repeat gets the same
 * answer. The constructor builds the schema, seeds the data and only then starts the threads.
 */
#include "GameServer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>

#include "ApiError.h"
#include "Crypto.h"
#include "GameLogic.h"
#include "Validation.h"

namespace devserver {

namespace {
constexpr const char* kService = "kestrun-devserver";

// Invalid UTF-8 is replaced instead of making dump throw, so one bad stored name cannot spoil a
// reply.
std::string dumpJson(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// Puts the stored JSON texts where their markers ("\u0001R<n>" as JSON strings) stand.
std::string spliceRaw(const std::string& text, const std::vector<std::string>& raw) {
    if (raw.empty()) return text;
    static const std::string marker = "\"\\u0001R";
    std::string out;
    out.reserve(text.size() + 1024);
    std::size_t pos = 0;
    for (;;) {
        std::size_t at = text.find(marker, pos);
        if (at == std::string::npos) break;
        std::size_t digits = at + marker.size();
        std::size_t end = text.find('"', digits);
        std::size_t index = std::stoul(text.substr(digits, end - digits));
        out.append(text, pos, at - pos);
        // A number without a matching text becomes null, which keeps the reply valid JSON.
        out.append(index < raw.size() ? raw[index] : std::string("null"));
        pos = end + 1;
    }
    out.append(text, pos, std::string::npos);
    return out;
}

// The reply of a call that may queue for the writer: waits for it.
Reply waitFor(const std::function<std::optional<Reply>(const Later&)>& call) {
    // The callback refers to this promise on the stack, so the function may return only when the
    // call answered at once, having queued nothing, or after the callback has run.
    std::promise<Reply> promise;
    auto later = promise.get_future();
    auto now = call(Later{[] {}, [&promise](Reply r) { promise.set_value(std::move(r)); }});
    return now ? *now : later.get();
}

// A hash slot is released at the end of the scope, also on exceptions.
struct SlotGuard {
    std::counting_semaphore<256>& s;
    explicit SlotGuard(std::counting_semaphore<256>& sem) : s(sem) { s.acquire(); }
    ~SlotGuard() { s.release(); }
};
}  // namespace

std::string errorRecord(const std::string& msg, const std::string& type, int code) {
    return dumpJson(json{{"msg", msg}, {"service", kService}, {"type", type}, {"code", code}});
}

// The hash limit is read from config_, not from the parameter, which has been moved from by then;
// config_ must therefore be initialised before hashSlots_. The clamp keeps the count within what
// the semaphore can hold.
GameServer::GameServer(ServerConfig config)
    : config_(std::move(config)), hashSlots_(std::clamp(config_.maxConcurrentHashes, 1, 256)) {
    initCrypto();
    catalogue_ = std::make_unique<Catalogue>(config_.seedDir);
    std::filesystem::create_directories(config_.dataDir);
    db_ = std::make_unique<Database>((std::filesystem::path(config_.dataDir) / "kestrun.sqlite").string(),
                                     config_.fullSync);
    store_ = std::make_unique<Store>(*db_, catalogue_.get());
    store_->createSchema();
    // Opened after the schema exists, since a read-only connection cannot create the file or its
    // tables.
    readers_ = std::make_unique<ReaderPool>((std::filesystem::path(config_.dataDir) / "kestrun.sqlite").string());
    // Stops commits on this connection from running checkpoints themselves, so no change has to
    // wait for one; checkpointLoop does that work.
    db_->exec("PRAGMA wal_autocheckpoint=0");
    addAccountOps(ops_);
    addDataOps(ops_);
    addRaceOps(ops_);
    addPurchaseOps(ops_);
    addSocialOps(ops_);
    // Runs before the writer exists, so nothing else changes data through store_ meanwhile.
    seed();
    checkpointer_ = std::thread([this] { checkpointLoop(); });
    store_->keepDocuments(4096);
    // Last, so that no change can run before the tables and seed data are there. An exception
    // inside a change becomes a reply through the same failure() that guarded() uses.
    writer_ = std::make_unique<Writer>(
        *db_, [this](const std::string& what, std::exception_ptr error) { return failure(what, error); },
        [this] { store_->forgetDocuments(); });
}

// Queued changes finish first, while the store and the database still exist. The flag is set under
// the mutex, so the loop cannot miss it between its test and its wait.
GameServer::~GameServer() {
    finishQueuedChanges();
    {
        std::lock_guard<std::mutex> lock(checkpointMutex_);
        stopping_ = true;
    }
    checkpointWake_.notify_all();
    if (checkpointer_.joinable()) checkpointer_.join();
}

void GameServer::checkpointLoop() {
    // A connection of its own, because the writing one is used by another thread.
    Database db((std::filesystem::path(config_.dataDir) / "kestrun.sqlite").string(), config_.fullSync);
    std::unique_lock<std::mutex> lock(checkpointMutex_);
    while (!stopping_) {
        // The mutex is free only during this wait, so shutdown waits for a checkpoint under way. A
        // wake-up without cause merely runs one early.
        checkpointWake_.wait_for(lock, std::chrono::milliseconds(500));
        try {
            // Passive: copies what no reader still needs, waits for nobody.
            db.exec("PRAGMA wal_checkpoint(PASSIVE)");
        } catch (const std::exception& e) {
            // A failed checkpoint loses nothing: the data stays in the journal and the next round
            // tries again.
            std::cerr << "kestrun-server: checkpoint: " << e.what() << "\n";
        }
    }
}

double GameServer::now() const {
    using namespace std::chrono;
    double wall = duration<double>(system_clock::now().time_since_epoch()).count();
    // Operations take their time from here, so an offset shifts sessions, maintenance and bank
    // income together.
    return wall + clockOffset_.load();
}

void GameServer::finishQueuedChanges() {
    if (writer_) writer_->stop();
}

Reply GameServer::guarded(const char* what, const std::function<Reply()>& body) {
    try {
        return body();
    } catch (...) {
        return failure(what, std::current_exception());
    }
}

// The specific types are caught first, since json::exception is itself a std::exception and would
// otherwise end as a 500. Unexpected errors are written to the log, and the client gets only a
// general text.
Reply GameServer::failure(const std::string& what, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const ApiError& e) {
        return {e.status, errorRecord(e.what(), e.type, e.code)};
    } catch (const json::exception& e) {
        // A body value of the wrong JSON type deep inside an operation.
        return {400, errorRecord(std::string("malformed value: ") + e.what(), "badrequest", 400)};
    } catch (const std::exception& e) {
        std::cerr << "kestrun-server: " << what << " failed: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "kestrun-server: " << what << " failed\n";
    }
    return {500, errorRecord("internal error", "internal", 500)};
}

// Hashing is slow and takes much memory on purpose, so only a set number run at once and further
// callers block here. Call it before queuing a change, never inside one, or all other writes wait
// too.
std::string GameServer::hashWithLimit(const std::string& secret) {
    SlotGuard slot(hashSlots_);
    return hashPassword(secret, config_.hashCost);
}

bool GameServer::verifyWithLimit(const std::string& hash, const std::string& secret) {
    SlotGuard slot(hashSlots_);
    return verifyPassword(hash, secret);
}

Reply GameServer::ping() { return {200, dumpJson(json{{"ts", now()}})}; }

namespace {
// Keys are random texts from the client: 16 to 128 of [A-Za-z0-9_-].
void checkKey(const std::string& key) {
    // An empty key means the client sent none; repeated() and remember() then do nothing.
    if (key.empty()) return;
    bool ok = key.size() >= 16 && key.size() <= 128;
    for (char ch : key) ok = ok && (std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-');
    if (!ok) throw badRequest("bad Idempotency-Key");
}
}  // namespace

// Called inside the change and not before it: of two equal requests in the queue, the second then
// finds the reply of the first. A stored reply that cannot be opened with this key counts as none.
std::optional<Reply> GameServer::repeated(const std::string& scope, const std::string& key) {
    if (key.empty()) return std::nullopt;
    auto stored = store_->storedReply(replyId(scope, key));
    if (!stored) return std::nullopt;
    auto text = openReply(scope, key, stored->second);
    if (!text) return std::nullopt;
    return Reply{stored->first, *text};
}

// Belongs in the same change as the effect it describes, so that a repeat finds the reply once the
// effect is there.
void GameServer::remember(const std::string& scope, const std::string& key, const Reply& reply, double t) {
    if (!key.empty()) store_->storeReply(replyId(scope, key), t, reply.status, sealReply(scope, key, reply.body));
}

void GameServer::purgeNowAndThen(double t) {
    // At most once a minute, and driven by player changes, so an idle server purges nothing.
    // Ghosts still pending after an hour go as well.
    if (t - lastPurge_ <= 60) return;
    store_->purgeReplies(t - 3600.0 * config_.replyKeepHours);
    store_->purgeSessions(t);
    store_->deleteStalePendingGhosts(t - 3600);
    lastPurge_ = t;
}

// Sessions slide: a use extends one when a tenth of its lifetime has passed since the
// last extension, so that most reads need no write.
bool GameServer::sessionDue(double expires, double t) const { return expires < t + config_.sessionLifetimeSec * 0.9; }

std::optional<Reply> GameServer::queue(const char* what, Writer::Change change, const Later& later) {
    // Told before posting, because the writer may finish the change and call done before post
    // returns.
    if (later.queued) later.queued();
    writer_->post(what, std::move(change), later.done);
    // An empty result tells the caller that the reply will come through later.done.
    return std::nullopt;
}

Reply GameServer::registerAccount(const std::string& text, const std::string& key) {
    return waitFor([&](const Later& later) { return registerAccount(text, key, later); });
}

std::optional<Reply> GameServer::registerAccount(const std::string& text, const std::string& key, const Later& later) {
    Writer::Change change;
    Reply refused = guarded("register", [&]() -> Reply {
        checkKey(key);
        json body = parseBody(text);
        auto it = body.find("password");
        if (it == body.end() || !it->is_string()) throw badRequest("missing password");
        // The shared registration password only tells that a game client is asking.
        if (it->get<std::string>() != config_.registrationPassword) throw forbidden("wrong registration password");
        std::string id = "p" + randomToken(12);
        std::string secret = randomToken(24);
        // Done here on the calling thread, so the writer is not held up by the hash.
        std::string hash = hashWithLimit(secret);
        change = [this, id, secret, hash, key]() -> Reply {
            // A repeat drops the id and secret just made and returns the first reply, so the
            // client gets the password of the account that exists.
            if (auto again = repeated("/auth/register", key)) return *again;
            double t = now();
            // Gives numbers from 1000 to 9999. Names may repeat; the id is what tells players
            // apart.
            std::string name = "Racer" + std::to_string(1000 + randomBelow(9000));
            json player = newPlayer(*catalogue_, id, name, t);
            const json* starter = catalogue_->car(catalogue_->economy().value("startcar", ""));
            json car = newCar(*starter, newId("c"), name);
            player["cardbids"].push_back(car["id"]);
            player["statistics"]["cars"] = 1;
            json track = newTrack(*catalogue_, player["racetrackid"].get<std::string>(), id,
                                  catalogue_->economy().value("starttrack", json::array()), 1, t);
            player["statistics"]["tracklength"] = trackLengthMetres(*catalogue_, track);
            store_->saveCar(car, id);
            store_->saveTrack(track);
            store_->savePlayer(player);
            store_->saveAccount(id, hash);
            // Every player has a ticket waiting from the start.
            json emptyBody = json::object();
            // Opened after the player and the track are saved, as the draw reads the player and
            // may fall back on the own track. The flush then writes the ticket id into the
            // player's record.
            OpContext ctx(*store_, *catalogue_, config_, emptyBody, id, "", t);
            drawRandomTicket(ctx, "");
            ctx.flush();
            // The account password: the player id, a dot and the secret.
            Reply reply{200, dumpJson(json{{"password", id + "." + secret}})};
            remember("/auth/register", key, reply, t);
            return reply;
        };
        return {};
    });
    // No change means a check threw, and refused holds the error reply. Otherwise refused is only
    // an empty placeholder.
    if (!change) return refused;
    return queue("register", std::move(change), later);
}

Reply GameServer::login(const std::string& text, const std::string& key) {
    return waitFor([&](const Later& later) { return login(text, key, later); });
}

std::optional<Reply> GameServer::login(const std::string& text, const std::string& key, const Later& later) {
    Writer::Change change;
    Reply refused = guarded("login", [&]() -> Reply {
        checkKey(key);
        json body = parseBody(text);
        auto it = body.find("password");
        if (it == body.end() || !it->is_string() || it->get<std::string>().size() > 200)
            throw badRequest("missing password");
        std::string pw = it->get<std::string>();
        auto dot = pw.find('.');
        // The first dot separates id and secret; neither contains one, as both are made of
        // base64url text.
        if (dot == std::string::npos || !isSafeId(pw.substr(0, dot))) throw unauthorized("unknown account");
        std::string id = pw.substr(0, dot), secret = pw.substr(dot + 1);
        std::optional<std::string> hash;
        {
            // The block returns the reader before the slow password check, so a login does not
            // hold a connection while it hashes.
            auto lease = readers_->take();
            Transaction rtx(lease.db(), true);
            hash = Store(lease.db()).accountHash(id);
        }
        // An unknown id and a wrong secret get the same answer, so the reply does not tell which
        // accounts exist.
        if (!hash || !verifyWithLimit(*hash, secret)) throw unauthorized("unknown account");
        std::string sid = randomToken(32);
        change = [this, id, sid, key]() -> Reply {
            // Reached only with a correct password. A repeat gets the session id it was given
            // before, and the new one is dropped.
            if (auto again = repeated("/auth/login", key)) return *again;
            double t = now();
            store_->saveSession(sid, id, t + config_.sessionLifetimeSec);
            Reply reply{200, dumpJson(json{{"sessionid", sid}})};
            remember("/auth/login", key, reply, t);
            return reply;
        };
        return {};
    });
    if (!change) return refused;
    return queue("login", std::move(change), later);
}

Reply GameServer::readOp(const OpSpec& spec, const std::string& sid, const std::string& op, const json& body,
                         double t) {
    std::shared_ptr<const std::string> constant;
    // Looked up before the session is checked but returned only after it, so a kept reply still
    // needs a live session.
    if (spec.constant) {
        std::lock_guard<std::mutex> lock(cacheMutex_);
        auto it = constantReplies_.find(op);
        if (it != constantReplies_.end()) constant = it->second;
    }
    auto lease = readers_->take();
    // One snapshot for the session and the operation, so changes committed meanwhile are not seen
    // half way through.
    Transaction rtx(lease.db(), true);
    Store store(lease.db());
    auto session = store.session(sid, t);
    if (!session) throw unauthorized("session expired");
    // A reader cannot extend the session, so playerOp catches this and runs the operation as a
    // change. With a lifetime of 1000 seconds and an expiry at 2000, a use at 1100 stays a read
    // and one at 1101 is due.
    if (sessionDue(session->expires, t)) throw NeedsWrite{};
    if (constant) return {200, *constant};
    OpContext ctx{store, *catalogue_, config_, body, session->playerId, sid, t};
    ctx.readOnly = true;
    json result = spec.fn(ctx);
    if (result.is_null()) result = json{{"ok", true}};
    std::string out = spliceRaw(dumpJson(result), ctx.rawTexts);
    if (spec.constant) {
        std::lock_guard<std::mutex> lock(cacheMutex_);
        // Two threads may both build the text; it is the same, so the later one may overwrite. The
        // shared pointer keeps a text alive for a thread that is still sending it.
        constantReplies_[op] = std::make_shared<const std::string>(out);
    }
    return {200, out};
}

// Runs on the writer. The session is looked up again, since it may have ended while the change was
// queued or before the failed read.
Reply GameServer::applyChange(const OpSpec& spec, const std::string& sid, const json& body, const std::string& key) {
    double t = now();
    auto session = store_->session(sid, t);
    if (!session) throw unauthorized("session expired");
    // A repeated key of a change gets the reply it had, and is not applied again.
    std::string scope = "/player/" + session->playerId;
    // A read that was moved here only to write something small is not remembered. The scope names
    // the player and not the operation, so the client needs a new key for each change.
    bool keyed = spec.changes && !key.empty();
    if (keyed)
        if (auto again = repeated(scope, key)) return *again;
    OpContext ctx{*store_, *catalogue_, config_, body, session->playerId, sid, t};
    json result = spec.fn(ctx);
    if (result.is_null()) result = json{{"ok", true}};
    // Writes the documents the operation altered; an operation that throws does not get this far,
    // and neither its documents nor a reply are saved.
    ctx.flush();
    Reply reply{200, spliceRaw(dumpJson(result), ctx.rawTexts)};
    if (keyed) remember(scope, key, reply, t);
    if (sessionDue(session->expires, t)) store_->extendSession(sid, t + config_.sessionLifetimeSec);
    purgeNowAndThen(t);
    return reply;
}

Reply GameServer::playerOp(const std::string& sid, const std::string& op, const std::string& text,
                           const std::string& key) {
    return waitFor([&](const Later& later) { return playerOp(sid, op, text, key, later); });
}

std::optional<Reply> GameServer::playerOp(const std::string& sid, const std::string& op, const std::string& text,
                                          const std::string& key, const Later& later) {
    Writer::Change change;
    Reply answered = guarded(op.c_str(), [&]() -> Reply {
        auto it = ops_.find(op);
        if (it == ops_.end()) throw notFound("unknown operation");
        if (!isSafeId(sid, 128)) throw unauthorized("no session");
        checkKey(key);
        json body = parseBody(text);
        // The queued change keeps this pointer, so ops_ must not be altered after the constructor
        // has filled it.
        const OpSpec* spec = &it->second;
        if (!spec->changes) {
            try {
                return readOp(*spec, sid, op, body, now());
            } catch (const NeedsWrite&) {
                // A session due for extension, or a ticket to draw: run it as a change.
            }
        }
        // The body may be moved only now, because the read attempt above still needed it.
        change = [this, spec, sid, body = std::move(body), key] { return applyChange(*spec, sid, body, key); };
        return {};
    });
    if (!change) return answered;
    return queue(op.c_str(), std::move(change), later);
}

Reply GameServer::watch(const std::string& text, const std::string& key) {
    return waitFor([&](const Later& later) { return watch(text, key, later); });
}

std::optional<Reply> GameServer::watch(const std::string& text, const std::string& key, const Later& later) {
    Writer::Change change;
    Reply refused = guarded("watch", [&]() -> Reply {
        checkKey(key);
        json body = parseBody(text);
        std::string id = getId(body, "id");
        std::string context = getId(body, "context");
        // Refused before queuing, so applyWatch can rely on the allowance key not being null.
        if (!adViewKey(context)) throw badRequest("unknown ad context");
        change = [this, id, context, key] { return applyWatch(id, context, key); };
        return {};
    });
    if (!change) return refused;
    return queue("watch", std::move(change), later);
}

Reply GameServer::applyWatch(const std::string& id, const std::string& context, const std::string& key) {
    if (auto again = repeated("/watch", key)) return *again;
    const char* allowanceKey = adViewKey(context);
    double t = now();
    bool counted = false;
    // Counts only for a player who is logged in; the view pays nothing by itself.
    if (store_->hasLiveSession(id, t)) {
        if (auto p = store_->player(id)) {
            // Refill first, so a view after the refresh time is taken from the new allowance. The
            // player is saved even when nothing was counted, as the refill itself may have changed
            // the record.
            refreshAdViews(catalogue_->economy(), *p, t);
            int left = p->value(allowanceKey, 0);
            if (left > 0) {
                (*p)[allowanceKey] = left - 1;
                store_->recordAdView(id, context, t);
                counted = true;
            }
            store_->savePlayer(*p);
        }
    }
    // The request succeeds either way; only "counted" tells whether the view used up an allowance.
    Reply reply{200, dumpJson(json{{"ok", true}, {"counted", counted}})};
    remember("/watch", key, reply, t);
    return reply;
}

Reply GameServer::leaderboard(const std::string& text) {
    return guarded("leaderboard", [&]() -> Reply {
        parseBody(text);
        double t = now();
        // Held while the board is rebuilt, so callers arriving together wait for one rebuild
        // instead of each doing their own.
        std::lock_guard<std::mutex> lock(cacheMutex_);
        if (leaderboardCache_.empty() || t >= leaderboardUntil_) {
            const json& eco = catalogue_->economy();
            // The board changes on a fixed schedule of the server's clock (every period, at
            // its whole multiples), so every client counts down to the same next change,
            // however long nobody asked and across restarts of the server.
            const double period = std::max(1.0, eco.value("leaderboardrefreshseconds", 300.0));
            json entries = json::array();
            int index = 0;
            auto lease = readers_->take();
            Transaction rtx(lease.db(), true);
            for (auto& e : Store(lease.db()).topPlayers(eco.value("leaderboardsize", 50))) {
                e["index"] = index++;
                entries.push_back(e);
            }
            // With a period of 300, a request at 1000 gives (3 + 1) * 300 = 1200. A request
            // exactly at 1200 rebuilds the board and sets 1500.
            leaderboardUntil_ = (std::floor(t / period) + 1) * period;
            leaderboardCache_ = dumpJson(json{{"result", {{"nextrefresh", leaderboardUntil_}, {"entries", entries}}}});
        }
        return {200, leaderboardCache_};
    });
}

namespace {
// Recorded runs of the computer players' tracks (ghosts.json beside the seed data,
// recorded by the game's own race), by player id; empty when there is none.
json recordedGhosts(const std::string& seedDir) {
    std::ifstream in(std::filesystem::path(seedDir) / "ghosts.json");
    if (!in) return json::object();
    // Parsing without exceptions gives a discarded value on bad text, which the object test below
    // catches too.
    json g = json::parse(in, nullptr, false);
    if (!g.is_object()) {
        std::cerr << "kestrun-server: ghosts.json of the seed data is not a JSON object; ghosts stay without steps\n";
        return json::object();
    }
    return g;
}

// The recording for a computer player when it was made on this very track.
const json* recordingFor(const json& recorded, const std::string& playerId, const json& trackPartIds) {
    auto it = recorded.find(playerId);
    if (it == recorded.end() || !it->is_object() || it->value("trackpartids", json()) != trackPartIds ||
        !(*it)["steps"].is_array() || !(*it)["mytime"].is_number())
        return nullptr;
    // Points into the recorded object, which must therefore outlive the result.
    return &*it;
}
}  // namespace

// Runs at every start and skips what its meta marks show as done. All of it is one transaction, so
// a start that is cut short leaves neither half a player nor a mark without its data.
void GameServer::seed() {
    Transaction tx(*db_);
    double t = now();
    const json recorded = recordedGhosts(config_.seedDir);
    for (const auto& p : catalogue_->players()) {
        std::string pid = p["_id"].get<std::string>();
        const json* run = recordingFor(recorded, pid, p["track"]["trackpartids"]);
        // A data folder seeded before the recordings existed gets them on its track.
        if (run && store_->meta("seeded." + pid) && !store_->meta("seedghost." + pid)) {
            auto track = store_->track(p["track"]["_id"].get<std::string>());
            if (track && (*track)["trackpartids"] == p["track"]["trackpartids"])
                store_->setGhostRecording("ghost_" + pid + "_0", (*run)["mytime"].get<double>(), (*run)["steps"].dump(),
                                          static_cast<std::int64_t>((*run)["steps"].size()));
            // Set even when the stored track has other parts by now, so the recording is tried
            // once and not at each start.
            store_->setMeta("seedghost." + pid, "1");
        }
        std::string id = p["_id"].get<std::string>();
        if (store_->meta("seeded." + id)) continue;
        json player = newPlayer(*catalogue_, id, p.value("playername", id), t);
        player["computer"] = true;
        player["namechanged"] = true;
        // newPlayer has already given the starting experience. Both fields go back to 0 so that
        // the seed's amount stands alone; the level too, since addXp never lowers it.
        player["xp"] = 0.0;
        player["level"] = 0;
        addXp(player, p.value("xp", 0.0));
        player["stars"] = p.value("stars", 0);
        player["openQuests"] = json::array();
        const json& track = p["track"];
        player["racetrackid"] = track["_id"];
        json car = newCar(*catalogue_->car(p["car"].get<std::string>()), "car_" + id, player["playername"]);
        player["cardbids"] = json::array({car["id"]});
        // The level follows from the number of parts and is at least 1: 5 parts give level 3, and
        // 2 parts give 1.
        json tr = newTrack(*catalogue_, track["_id"].get<std::string>(), id, track["trackpartids"],
                           std::max(1, static_cast<int>(track["trackpartids"].size()) - 2), t);
        player["statistics"]["tracklength"] = trackLengthMetres(*catalogue_, tr);
        store_->saveCar(car, id);
        store_->saveTrack(tr);
        store_->savePlayer(player);
        int n = 0;
        for (const auto& g : p.value("ghosts", json::array())) {
            GhostRow row;
            // The first ghost ends in "_0", the id that the recording step above looks for. The
            // count has moved on afterwards, so n == 1 below means this first ghost.
            row.id = "ghost_" + id + "_" + std::to_string(n++);
            row.trackId = track["_id"];
            row.playerId = id;
            row.myTime = g.value("mytime", 60.0);
            row.created = t;
            row.final = true;
            row.cbm = car.dump();
            // An empty list and not an empty text, because trackOut splices the steps into the
            // reply as JSON.
            row.steps = "[]";
            if (n == 1 && run) {
                row.myTime = (*run)["mytime"].get<double>();
                row.steps = (*run)["steps"].dump();
                row.stepCount = static_cast<std::int64_t>((*run)["steps"].size());
            }
            store_->insertGhost(row);
        }
        store_->setMeta("seeded." + id, "1");
        store_->setMeta("seedghost." + id, "1");
    }
    // Data folders from before the bank moved to currency B: the amount banked moves along.
    if (!store_->meta("bank.currencyB")) {
        for (const auto& id : store_->allTrackIds()) {
            auto track = store_->track(id);
            if (!track) continue;
            Money bank = resourcesOf(*track, "bank");
            // 30 in currency A and 5 in B become 35 in B. The mark below keeps this to a single
            // run, and recomputeTrack then sets the limit and income in the same currency.
            setResources(*track, Money{0, bank.a + bank.b, 0}, "bank");
            recomputeTrack(*catalogue_, *track);
            store_->saveTrack(*track);
        }
        store_->setMeta("bank.currencyB", "1");
    }
    store_->refreshTrackDemands();
    tx.commit();
}

}  // namespace devserver
