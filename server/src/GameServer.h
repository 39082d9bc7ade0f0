#pragma once
// The game server without its HTTP front: every operation of the protocol as a call
// that takes the request body text (and the request's idempotency key, "" for none)
// and answers a status and a JSON text. A change is applied by the one writer (its own
// savepoint in a group's transaction: a refused request changes nothing) and answered
// after the commit; a read runs at once on its own read-only snapshot, in parallel with
// other reads and the writer, never waits for the writer's queue and writes nothing.
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <thread>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <semaphore>
#include <string>

#include "Catalogue.h"
#include "Database.h"
#include "OpContext.h"
#include "ReaderPool.h"
#include "Reply.h"
#include "ServerConfig.h"
#include "Store.h"
#include "Writer.h"

namespace devserver {

// Where the reply of a queued change goes: `queued` runs on the asking thread as the
// change is handed to the writer (before any reply can come), `done` once the change's
// group was committed, on the writer's thread.
struct Later {
    std::function<void()> queued;
    std::function<void(Reply)> done;
};

class GameServer {
public:
    explicit GameServer(ServerConfig config);
    ~GameServer();

    Reply ping();
    Reply registerAccount(const std::string& body, const std::string& idempotencyKey = {});
    Reply login(const std::string& body, const std::string& idempotencyKey = {});
    Reply playerOp(const std::string& sessionId, const std::string& op, const std::string& body,
                   const std::string& idempotencyKey = {});
    Reply watch(const std::string& body, const std::string& idempotencyKey = {});
    // The same without waiting: a read, or a request refused before it changes anything,
    // is answered at once; a change answers none and queues for the writer (`later`).
    std::optional<Reply> playerOp(const std::string& sessionId, const std::string& op, const std::string& body,
                                  const std::string& idempotencyKey, const Later& later);
    std::optional<Reply> watch(const std::string& body, const std::string& idempotencyKey, const Later& later);
    // Registration and log-in hash on the calling thread first (a worker's, never a
    // polling thread's), then queue.
    std::optional<Reply> registerAccount(const std::string& body, const std::string& idempotencyKey,
                                         const Later& later);
    std::optional<Reply> login(const std::string& body, const std::string& idempotencyKey, const Later& later);
    // Applies and answers every queued change; later ones are applied at once, each on
    // its asking thread (for a front that stops).
    void finishQueuedChanges();
    Reply leaderboard(const std::string& body);

    const ServerConfig& config() const { return config_; }
    const Catalogue& catalogue() const { return *catalogue_; }
    bool hasOp(const std::string& op) const { return ops_.count(op) != 0; }
    // Server time in seconds; tests move it forward to reach expiries.
    double now() const;
    void advanceClock(double seconds) { clockOffset_ = clockOffset_ + seconds; }

private:
    void seed();
    Reply guarded(const char* what, const std::function<Reply()>& body);
    // The error record of what a request threw.
    Reply failure(const std::string& what, std::exception_ptr error);
    std::string hashWithLimit(const std::string& secret);
    bool verifyWithLimit(const std::string& hash, const std::string& secret);
    Reply readOp(const OpSpec& spec, const std::string& sid, const std::string& op, const json& body, double t);
    std::optional<Reply> queue(const char* what, Writer::Change change, const Later& later);
    // On the writer's thread, inside its group's transaction.
    Reply applyChange(const OpSpec& spec, const std::string& sid, const json& body, const std::string& key);
    Reply applyWatch(const std::string& id, const std::string& context, const std::string& key);
    // Inside the write transaction: the stored reply of a repeated key, or none.
    std::optional<Reply> repeated(const std::string& scope, const std::string& key);
    void remember(const std::string& scope, const std::string& key, const Reply& reply, double t);
    void purgeNowAndThen(double t);
    bool sessionDue(double expires, double t) const;

    ServerConfig config_;
    std::unique_ptr<Catalogue> catalogue_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<Store> store_;  // on the writing connection: used by the writer's thread only
    std::unique_ptr<ReaderPool> readers_;
    OpTable ops_;
    std::counting_semaphore<256> hashSlots_;
    std::atomic<double> clockOffset_{0};
    double lastPurge_ = 0;  // the writer's
    std::mutex cacheMutex_;
    std::map<std::string, std::shared_ptr<const std::string>> constantReplies_;
    std::string leaderboardCache_;
    double leaderboardUntil_ = 0;
    // The write-ahead log is copied into the database by this thread, on its own
    // connection, so that no change waits for a checkpoint.
    void checkpointLoop();
    std::thread checkpointer_;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWake_;
    bool stopping_ = false;
    // Last: it is stopped (every queued change applied) before anything above goes.
    std::unique_ptr<Writer> writer_;
};

// The error record the client recognises: {"msg", "service", "type", "code"}.
std::string errorRecord(const std::string& msg, const std::string& type, int code);

}  // namespace devserver
