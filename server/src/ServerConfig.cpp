/*
 * Turns the command-line words into settings in one pass from left to right, writing straight into
 * the caller's ServerConfig. Options not given keep the values the struct came with, and a
 * repeated option takes its last value. The pass stops at the first bad option, when earlier ones
 * are already stored, so the config is to be used only after a true result.
 */
#include "ServerConfig.h"

#include <charconv>

namespace devserver {

// The defaults and limits here are plain text, separate from the initialisers in ServerConfig and
// the ranges in parseServerArgs, so a change to either must be repeated here.
std::string serverUsage() {
    return "usage: kestrun-server --data <folder> [options]\n"
           "  --host <address>              bind address (default 127.0.0.1)\n"
           "  --port <n>                    port (default 8030, 0 = any free port)\n"
           "  --data <folder>               data folder, created on first start (required)\n"
           "  --seed <folder>               seed data folder (default: the sources' server/data)\n"
           "  --no-dev-mode                 refuse the \"cheat\" operation\n"
           "  --registration-password <t>   the shared registration password (default muvo)\n"
           "  --hash-cost interactive|min   password hashing cost (default interactive)\n"
           "  --session-lifetime <s>        idle seconds until a session expires (default 43200)\n"
           "  --reply-hours <h>             hours a reply to an idempotency key is kept (default 24, at least 24)\n"
           "  --game-service-key <t>        development key of game-service proofs (default: the client's)\n"
           "  --threads <n>                 HTTP polling threads (default: one per CPU, 2 to 8)\n"
           "  --request-deadline <s>        seconds for a request to arrive whole (default 10)\n"
           "  --idle-timeout <s>            seconds an idle connection stays open (default 30)\n"
           "  --max-connections <n>         open connections at once (default 1000)\n"
           "  --full-sync                   fsync every commit\n"
           "  --log-requests                log operation names, status and time of each request\n";
}

// Accepts only a whole decimal number within min and max, both included. from_chars skips no
// leading blanks and takes no plus sign, the end pointer test turns down trailing text such as
// "80x", and a number too large for int comes back as an error code. `out` is written last, so a
// refused value leaves the setting as it was.
static bool toInt(const std::string& s, int& out, int min, int max) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < min || v > max) return false;
    out = v;
    return true;
}

bool parseServerArgs(const std::vector<std::string>& args, ServerConfig& c, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so that the loop's own step then goes to the next option.
        // Returns false when the option is the last word.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        bool ok = true;
        if (a == "--host") ok = value(c.host) && !c.host.empty();
        else if (a == "--port") ok = value(v) && toInt(v, c.port, 0, 65535);
        else if (a == "--data") ok = value(c.dataDir) && !c.dataDir.empty();
        else if (a == "--seed") ok = value(c.seedDir) && !c.seedDir.empty();
        else if (a == "--no-dev-mode") c.devMode = false;
        else if (a == "--registration-password") ok = value(c.registrationPassword) && !c.registrationPassword.empty();
        else if (a == "--hash-cost") {
            ok = value(v) && (v == "interactive" || v == "min");
            // hashCost changes only once the word is known to be one of the two, since anything
            // but "min" would select the interactive cost here.
            if (ok) c.hashCost = v == "min" ? HashCost::minimal() : HashCost::interactive();
        } else if (a == "--session-lifetime") ok = value(v) && toInt(v, c.sessionLifetimeSec, 10, 30 * 24 * 3600);
        else if (a == "--reply-hours") ok = value(v) && toInt(v, c.replyKeepHours, 24, 24 * 365);
        else if (a == "--game-service-key") ok = value(c.gameServiceKey) && !c.gameServiceKey.empty();
        else if (a == "--threads") ok = value(v) && toInt(v, c.threads, 1, 256);
        else if (a == "--request-deadline") ok = value(v) && toInt(v, c.requestDeadlineSec, 1, 3600);
        else if (a == "--idle-timeout") ok = value(v) && toInt(v, c.idleConnectionSec, 1, 3600);
        else if (a == "--max-connections") ok = value(v) && toInt(v, c.maxConnections, 1, 100000);
        else if (a == "--full-sync") c.fullSync = true;
        else if (a == "--log-requests") c.logRequests = true;
        else if (a == "--help" || a == "-h") {
            // Help leaves by the same false return as an error, but with the usage alone and no
            // message before it.
            error = serverUsage();
            return false;
        } else {
            error = "unknown option " + a + "\n" + serverUsage();
            return false;
        }
        // A missing value and an unacceptable one both end here. `a` was bound before value()
        // moved i, so it still names the option.
        if (!ok) {
            error = "bad value for " + a + "\n" + serverUsage();
            return false;
        }
    }
    // Tested after the loop because options may come in any order.
    if (c.dataDir.empty()) {
        error = "--data is required\n" + serverUsage();
        return false;
    }
    return true;
}

}  // namespace devserver
