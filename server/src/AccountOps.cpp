// The own account: player record, name, settings, game-service link, developer cheat.
#include "ApiError.h"
#include "Crypto.h"
#include "GameLogic.h"
#include "OpContext.h"
#include "ServerConfig.h"
#include "Validation.h"

namespace devserver {

namespace {

json get(OpContext& c) {
    refreshAdViews(c.eco(), c.me(), c.now);
    std::string ticket = c.me().value("randomticketid", "");
    if (ticket.empty() || !c.store.hasTicket(ticket)) {
        c.needWrite();
        drawRandomTicket(c, "");
    }
    return playerOut(c.store, c.me(), true);
}

json getPlayer(OpContext& c) {
    std::string id = getId(c.body, "id");
    if (id == c.playerId) return get(c);
    auto p = c.store.player(id);
    if (!p) throw notFound("no such player");
    return playerOut(c.store, *p, false);
}

json name(OpContext& c) {
    std::string n = getText(c.body, "name", 4, 20);
    // A name can be chosen once; later requests leave it as it is.
    if (!c.me().value("namechanged", false)) {
        c.me()["playername"] = n;
        c.me()["namechanged"] = true;
    }
    return playerOut(c.store, c.me(), true);
}

json set(OpContext& c) {
    c.me()["lang"] = getLang(c.body, "lang");
    auto tok = c.body.find("pushtoken");
    if (tok != c.body.end() && !tok->is_null()) {
        if (!tok->is_string() || tok->get<std::string>().size() > 4096 || hasControlChars(tok->get<std::string>()))
            throw badRequest("bad pushtoken");
        c.me()["pushtoken"] = *tok;
    }
    return json{{"ok", true}};
}

// The game-service id must be text; null or empty means "no service": nothing is linked.
std::optional<std::string> serviceId(const json& body) {
    auto it = body.find("id");
    if (it == body.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) throw badRequest("bad id");
    std::string s = it->get<std::string>();
    if (s.empty()) return std::nullopt;
    if (s.size() > 128 || hasControlChars(s)) throw badRequest("bad id");
    return s;
}

// A service id counts only with its "proof": the HMAC the game service gives for it
// (the development stand-in signs with the shared game-service key). Anything else
// is refused before anything is linked, restored or changed.
void requireProof(OpContext& c, const std::string& id) {
    auto it = c.body.find("proof");
    if (it == c.body.end() || !it->is_string() ||
        !checkServiceProof(c.config.gameServiceKey, id, it->get<std::string>()))
        throw forbidden("game-service account not proven");
}

json setGameService(OpContext& c) {
    auto id = serviceId(c.body);
    if (!id) return json{{"result", {{"insync", true}, {"id", ""}, {"pw", ""}}}};
    requireProof(c, *id);
    auto linked = c.store.linkedPlayer(*id);
    if (!linked) {
        c.store.link(*id, c.playerId);
        linked = c.playerId;
    }
    // Out of sync when this service account belongs to another game account of ours.
    return json{{"result", {{"insync", *linked == c.playerId}, {"id", *id}, {"pw", ""}}}};
}

json restoreWithGameService(OpContext& c) {
    auto id = serviceId(c.body);
    if (!id) return json{{"result", json::object()}};
    requireProof(c, *id);
    auto linked = c.store.linkedPlayer(*id);
    // Only ids this server linked itself; the stored hash cannot give the old password
    // back, so the restored account gets a fresh one (the old one stops working).
    if (!linked || *linked == c.playerId || !c.store.accountHash(*linked)) return json{{"result", json::object()}};
    std::string secret = randomToken(24);
    c.store.saveAccount(*linked, hashPassword(secret, c.config.hashCost));
    return json{{"result", {{"pw", *linked + "." + secret}}}};
}

json disconnect(OpContext& c) {
    c.store.unlinkPlayer(c.playerId);
    return json{{"ok", true}};
}

json cheat(OpContext& c) {
    if (!c.config.devMode) throw forbidden("cheat is off on this server");
    const json cfg = c.eco().value("cheat", json::object());
    payPlayer(c.me(), Money::from(cfg.value("resources", json::object())));
    addXp(c.me(), cfg.value("xp", 0.0));
    return json{{"ok", true}};
}

}  // namespace

void addAccountOps(OpTable& t) {
    t["get"] = {get, false};
    t["getplayer"] = {getPlayer, false};
    t["name"] = {name, true};
    t["set"] = {set, true};
    t["setgameservice"] = {setGameService, true};
    t["restorewithgameservice"] = {restoreWithGameService, true};
    t["disconnectplayer"] = {disconnect, true};
    t["cheat"] = {cheat, true};
}

}  // namespace devserver
