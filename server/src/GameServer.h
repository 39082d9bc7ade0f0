#pragma once
// The game server without its HTTP front: every operation of the protocol as a call
// that takes the request body text (and the request's idempotency key, "" for none)
// and answers a status and a JSON text. A change runs in one write transaction (a
// refused request changes nothing); a read runs on its own read-only snapshot, in
// parallel with other reads and the writer, and writes nothing.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <semaphore>
#include <string>

#include "Catalogue.h"
#include "Database.h"
#include "OpContext.h"
#include "ReaderPool.h"
#include "ServerConfig.h"
#include "Store.h"

namespace devserver {

struct Reply {
    int status = 200;
    std::string body;  // JSON text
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
    std::string hashWithLimit(const std::string& secret);
    bool verifyWithLimit(const std::string& hash, const std::string& secret);
    Reply readOp(const OpSpec& spec, const std::string& sid, const std::string& op, const json& body, double t);
    Reply writeOp(const OpSpec& spec, const std::string& sid, const json& body, const std::string& key, double t);
    // Inside the write transaction: the stored reply of a repeated key, or none.
    std::optional<Reply> repeated(const std::string& scope, const std::string& key);
    void remember(const std::string& scope, const std::string& key, const Reply& reply, double t);
    void purgeNowAndThen(double t);
    bool sessionDue(double expires, double t) const;

    ServerConfig config_;
    std::unique_ptr<Catalogue> catalogue_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<Store> store_;  // on the writing connection, under db_->mutex()
    std::unique_ptr<ReaderPool> readers_;
    OpTable ops_;
    std::counting_semaphore<256> hashSlots_;
    std::atomic<double> clockOffset_{0};
    double lastPurge_ = 0;
    std::mutex cacheMutex_;
    std::map<std::string, std::shared_ptr<const std::string>> constantReplies_;
    std::string leaderboardCache_;
    double leaderboardUntil_ = 0;
};

// The error record the client recognises: {"msg", "service", "type", "code"}.
std::string errorRecord(const std::string& msg, const std::string& type, int code);

}  // namespace devserver
