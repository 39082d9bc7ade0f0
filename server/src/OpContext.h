#pragma once
// What one operation works with: the store inside the operation's transaction, the
// catalogues, the checked-in player and the request body. The own player and the own
// track are loaded on first use and written back when the operation succeeds.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Catalogue.h"
#include "Store.h"

namespace devserver {

using json = nlohmann::json;
struct ServerConfig;

struct OpContext {
    OpContext(Store& s, const Catalogue& c, const ServerConfig& cfg, const json& b, std::string player,
              std::string session, double t)
        : store(s), cat(c), config(cfg), body(b), playerId(std::move(player)), sessionId(std::move(session)), now(t) {}

    Store& store;
    const Catalogue& cat;
    const ServerConfig& config;
    const json& body;
    std::string playerId;
    std::string sessionId;
    double now = 0;  // server seconds
    // A read runs on a read-only snapshot; what would need a change asks for the write
    // path with needWrite(), and the operation runs again as a change.
    bool readOnly = false;
    void needWrite() const;

    const json& rules() const { return cat.rules(); }
    const json& eco() const { return cat.economy(); }

    json& me();       // the own player document
    json& myTrack();  // the own race track document
    // Writes the loaded documents back and lets go of them (once, after the operation).
    void flush();

    // Stored JSON text (ghost recordings) goes into the reply as it is, without being
    // parsed and written again: the reply holds a marker that the text replaces.
    json raw(std::string jsonText);
    std::vector<std::string> rawTexts;

private:
    std::optional<json> me_;
    std::optional<json> track_;
};

// Thrown by needWrite() in a read.
struct NeedsWrite {};

using OpFn = std::function<json(OpContext&)>;

struct OpSpec {
    OpFn fn;
    // Changes state: runs in a write transaction, and a request with an idempotency
    // key stores its reply. Otherwise a read that never writes.
    bool changes = false;
    // The reply depends on the catalogues only: made once and kept.
    bool constant = false;
};

using OpTable = std::map<std::string, OpSpec>;

void addAccountOps(OpTable& t);
void addDataOps(OpTable& t);
void addRaceOps(OpTable& t);
void addPurchaseOps(OpTable& t);
void addSocialOps(OpTable& t);

}  // namespace devserver
