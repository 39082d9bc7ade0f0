#pragma once
// Settings of the development server, from the command line.
#include <string>
#include <vector>

#include "Crypto.h"

namespace devserver {

struct ServerConfig {
    std::string host = "127.0.0.1";  // loopback only unless asked otherwise
    int port = 8030;                 // 0 = any free port (tests)
    std::string dataDir;             // holds the SQLite file; created on first start
    std::string seedDir = KESTRUN_SERVER_SEED_DIR;
    bool devMode = true;  // "cheat" answers only in development mode
    // Sent by every client at registration; a shared value, not a secret and not authentication.
    std::string registrationPassword = "muvo";
    HashCost hashCost = HashCost::interactive();
    int sessionLifetimeSec = 12 * 3600;  // sliding: every use extends it
    int replyKeepHours = 24;             // replies of requests with an idempotency key are kept this long
    // The development key behind game-service proofs; the client's game-service mock
    // reads the same setting ("gameservicekey" in config/client.json) with the same default.
    std::string gameServiceKey = "kestrun-dev-game-service";
    int maxConcurrentHashes = 4;  // password hashes computed at once (memory bound)
    bool fullSync = false;        // fsync every commit (power-loss safety); WAL survives kills either way
    bool logRequests = false;     // one line per request: method, operation, status, time (no ids, no bodies)
    int threads = 0;              // HTTP polling threads; 0 = one per CPU, 2 to 8
    int requestDeadlineSec = 10;  // a request must arrive whole (line, headers, body) within this
    int idleConnectionSec = 30;   // an idle keep-alive connection is closed after this
    int maxConnections = 1000;    // open connections at once; more are refused
};

// Parses flags; on a bad flag or --help writes the usage to `error` and returns false.
bool parseServerArgs(const std::vector<std::string>& args, ServerConfig& config, std::string& error);
std::string serverUsage();

}  // namespace devserver
