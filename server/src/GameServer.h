#pragma once
// The game server without its HTTP front: every operation of the protocol as a call
// that takes the request body text and answers a status and a JSON text. Each
// operation runs in one SQLite transaction; a refused request changes nothing.
#include <atomic>
#include <memory>
#include <semaphore>
#include <string>

#include "Catalogue.h"
#include "Database.h"
#include "OpContext.h"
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
    Reply registerAccount(const std::string& body);
    Reply login(const std::string& body);
    Reply playerOp(const std::string& sessionId, const std::string& op, const std::string& body);
    Reply watch(const std::string& body);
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

    ServerConfig config_;
    std::unique_ptr<Catalogue> catalogue_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<Store> store_;
    OpTable ops_;
    std::counting_semaphore<256> hashSlots_;
    std::atomic<double> clockOffset_{0};
    double lastPurge_ = 0;
    json leaderboardCache_;
    double leaderboardUntil_ = 0;
};

// The error record the client recognises: {"msg", "service", "type", "code"}.
std::string errorRecord(const std::string& msg, const std::string& type, int code);

}  // namespace devserver
