/*
 * Holds the rules for levels, money, cars, tracks, quests, inventory and tickets as functions over
 * JSON documents. Most of them only change the document passed in, and saving it is left to the
 * caller; makeTicket is the exception and stores its ticket at once. Builders such as newPlayer
 * and newTrack fill in the plain fields and then call the same helpers that later keep the derived
 * ones up to date. The functions ending in Out turn stored documents into replies and leave the
 * stored ones as they are. Times are seconds, passed in by the caller.
 */
#include "GameLogic.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "Crypto.h"

namespace devserver {

// Twelve random bytes give 16 base64url characters, so a ticket id is "t" plus 16 more.
std::string newId(const char* prefix) { return std::string(prefix) + randomToken(12); }

int levelForXp(double xp) {
    // Written as a negation so that NaN also ends at level 0. Level n starts at 25 * n * (n + 1)
    // experience: 50 gives (75 - 25) / 50 = 1, 149 is still level 1, and 150 gives (125 - 25) / 50
    // = 2.
    if (!(xp > 0)) return 0;
    return static_cast<int>(std::floor((std::sqrt(625.0 + 100.0 * xp) - 25.0) / 50.0));
}

// A negative amount counts as 0, and the level never falls even when the stored one is above the
// formula. From 40 experience at level 0, adding 120 makes 160, which is level 2, so 2 is
// returned.
int addXp(json& player, double xp) {
    int before = player.value("level", 0);
    double total = player.value("xp", 0.0) + std::max(0.0, xp);
    player["xp"] = total;
    int after = std::max(before, levelForXp(total));
    player["level"] = after;
    return after - before;
}

Money resourcesOf(const json& doc, const char* key) {
    auto it = doc.find(key);
    return it == doc.end() ? Money{} : Money::from(*it);
}

void setResources(json& doc, const Money& m, const char* key) { doc[key] = m.toJson(); }

bool chargePlayer(OpContext& c, const Money& price) {
    // The charge works on a copy, and the player's document is written only after it succeeded.
    Money held = resourcesOf(c.me());
    if (!charge(held, price, c.rules())) return false;
    setResources(c.me(), held);
    return true;
}

void payPlayer(json& player, const Money& m) { setResources(player, resourcesOf(player) + m); }

// The document names the track "track_" plus id, but the track itself is not made here; the caller
// has to store one under the id in "racetrackid".
json newPlayer(const Catalogue& cat, const std::string& id, const std::string& name, double now) {
    const json& eco = cat.economy();
    json p = {
        {"_id", id},
        {"playername", name},
        {"level", 0},
        {"xp", 0.0},
        {"openQuests", json::array()},
        {"unclaimedQuests", json::array()},
        {"finishedtutorialids", json::array()},
        {"racetrackid", "track_" + id},
        {"randomticketid", ""},
        {"nextticketid", ""},
        {"statistics",
         {{"firstPlaces", 0},
          {"secondPlaces", 0},
          {"thirdPlaces", 0},
          {"distancedriven", 0},
          {"tracklength", 0},
          {"tracklikes", 0},
          {"cars", 0},
          {"totalairtime", 0},
          {"totalflips", 0}}},
        {"resources", Money::from(eco.value("startresources", json::object())).toJson()},
        {"stars", 0},
        {"cardbids", json::array()},
        {"friendids", json::array()},
        {"inventory", json::array()},
        {"playersraces", json::array()},
        {"namechanged", false},
        {"next_adview_refresh", 0},
        {"possible_store_adviews", 0},
        {"possible_hurrymechanic_adviews", 0},
        {"possible_doubleloot_adviews", 0},
        {"created", now},
        {"lang", ""},
        {"computer", false},
        {"questcursor", 0},
    };
    // Experience comes before the quests, because each quest records the player's level at the
    // time it is opened. The refresh time of 0 set above lies in the past, so refreshAdViews fills
    // the allowances right away.
    addXp(p, eco.value("startxp", 0.0));
    fillQuests(cat, p);
    refreshAdViews(eco, p, now);
    return p;
}

// Copies the catalogue entry, so later catalogue changes do not reach a car already handed out.
// Both id fields take the new id, and the car starts with its full count of races.
json newCar(const json& catalogueCar, const std::string& dbId, const std::string& ownerName) {
    json car = catalogueCar;
    car["id"] = dbId;
    car["_id"] = dbId;
    car["ownername"] = ownerName;
    car["inmaintenanceuntil"] = 0;
    car["racesuntilmaintenance"] = car.value("maxracesuntilmaintenance", 0);
    return car;
}

void settleMaintenance(json& car, double now) {
    const int most = car.value("maxracesuntilmaintenance", 0);
    if (most <= 0) return;  // a car without maintenance
    // With 5 races at most and maintenance until 1000, the car has 0 races at 900 and 5 again at
    // 1000, as the end itself no longer counts as maintenance. A car with races left outside
    // maintenance keeps its count.
    if (inMaintenance(car, now)) car["racesuntilmaintenance"] = 0;
    else if (car.value("racesuntilmaintenance", 0) <= 0) car["racesuntilmaintenance"] = most;
}

bool inMaintenance(const json& car, double now) {
    return car.value("maxracesuntilmaintenance", 0) > 0 && car.value("inmaintenanceuntil", 0.0) > now;
}

std::optional<json> loadOwnCar(OpContext& c, const std::string& dbId) {
    bool owned = false;
    // Ownership is settled from the player's own list before the store is asked, so a foreign car
    // id looks the same as an unknown one.
    for (const auto& id : c.me()["cardbids"]) owned = owned || id == dbId;
    auto car = owned ? c.store.car(dbId) : std::nullopt;
    if (car) settleMaintenance(*car, c.now);
    return car;
}

// Income starts at the time of creation, since "collectedts" is set to now. recomputeTrack runs
// before the return, so a new track already has its limits, income and extension price.
json newTrack(const Catalogue& cat, const std::string& id, const std::string& ownerId, const json& partIds, int level,
              double now) {
    json t = {
        {"_id", id},
        {"isactive", true},
        {"owner", ownerId},
        {"level", level},
        {"bank", Money{}.toJson()},
        {"collectedts", now},
        {"boostedfactor", 1},
        {"boosteduntil", 0},
        {"leaderboardid", "lb_" + id},
        {"trackpartids", partIds},
        {"excludedcarids", json::array()},
    };
    recomputeTrack(cat, t);
    return t;
}

// Call it after each change to the parts or the level, as the stored figures do not follow by
// themselves. Part ids the catalogue does not know add nothing.
void recomputeTrack(const Catalogue& cat, json& t) {
    double sum = 0;
    for (const auto& id : t["trackpartids"])
        if (const json* p = cat.part(id.get<std::string>())) sum += p->value("trackvalue", 0.0);
    // The floor of 0.1 hours keeps the division below from blowing up on a zero setting. Parts
    // worth 80 with 8 hours give a limit of 80 and an income of 10 per hour.
    double hours = std::max(0.1, cat.rules().value("trackbankfullinhours", 8.0));
    // The bank and its income are in currency B: what the client's track screens read
    // and what Collect needs at least 1 of.
    t["maxbank"] = Money{0, sum, 0}.toJson();
    t["resourceperhour"] = Money{0, sum / hours, 0}.toJson();
    int level = t.value("level", 1);
    Money base = Money::from(cat.economy().value("extendcostbase", json::object()));
    Money per = Money::from(cat.economy().value("extendcostperlevel", json::object()));
    // The price grows evenly with the level: a base of 100 and 50 per level make 200 at level 2.
    t["costnextsegment"] = (base + per.times(level)).toJson();
}

void accrueBank(json& t, double now) {
    double from = t.value("collectedts", now);
    // A track without a collection time, or one whose time lies in the future, earns nothing now
    // and is only stamped, so a clock set back cannot take money out of the bank.
    if (!(now > from)) {
        t["collectedts"] = now;
        return;
    }
    double until = t.value("boosteduntil", 0.0);
    double factor = std::max(1.0, t.value("boostedfactor", 1.0));
    // The boost is taken to cover everything from the last accrual to its end, as no start is
    // looked at. So bring the bank up to date before starting a boost, or the hours before it are
    // multiplied too.
    double boosted = until > from ? std::min(now, until) - from : 0.0;
    // Two hours since the last accrual, the first of them boosted by 2, count as 1 + 1 * 2 = 3
    // hours; at 10 per hour that adds 30.
    double effectiveHours = ((now - from - boosted) + boosted * factor) / 3600.0;
    Money bank = resourcesOf(t, "bank"), rate = resourcesOf(t, "resourceperhour"), max = resourcesOf(t, "maxbank");
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
    // not allow. A bank above its limit is cut down to it.
    bank.a = std::clamp(bank.a + rate.a * effectiveHours, 0.0, std::max(0.0, max.a));
    bank.b = std::clamp(bank.b + rate.b * effectiveHours, 0.0, std::max(0.0, max.b));
    bank.p = 0;
    setResources(t, bank, "bank");
    t["collectedts"] = now;
}

// The base time plus the seconds allowed for each part; a part that occurs twice counts twice.
double raceTimeLimit(const Catalogue& cat, const json& t) {
    double sum = cat.rules().value("basetime", 0.0);
    for (const auto& id : t["trackpartids"])
        if (const json* p = cat.part(id.get<std::string>())) sum += p->value("timetofinishsec", 0.0);
    return sum;
}

double trackLengthMetres(const Catalogue& cat, const json& t) {
    double sum = 0;
    for (const auto& id : t["trackpartids"]) sum += cat.partLength(id.get<std::string>());
    // Rounded to a tenth: 123.456 becomes 1234.56, then 1235, then 123.5.
    return std::round(sum * 10) / 10;
}

// Also serves as the check for valid contexts: watch refuses a request when this gives nullptr.
const char* adViewKey(const std::string& context) {
    if (context == "premium") return "possible_store_adviews";
    if (context == "maintenance") return "possible_hurrymechanic_adviews";
    if (context == "race") return "possible_doubleloot_adviews";
    return nullptr;
}

// Allowances are set, not added to, so unused views lapse. The next refill counts from this call
// and not from the time it fell due, so a player away for days gets one refill.
void refreshAdViews(const json& eco, json& p, double now) {
    if (now < p.value("next_adview_refresh", 0.0)) return;
    const json views = eco.value("adviews", json::object());
    for (const char* ctx : {"premium", "maintenance", "race"}) p[adViewKey(ctx)] = views.value(ctx, 0);
    p["next_adview_refresh"] = now + 3600.0 * eco.value("adviewrefreshhours", 6.0);
}

// Unclaimed quests count as held, which keeps a finished one from being handed out again before
// its reward is claimed.
static bool holdsQuest(const json& p, const std::string& id) {
    for (const char* list : {"openQuests", "unclaimedQuests"})
        for (const auto& q : p[list])
            if (q.value("id", "") == id) return true;
    return false;
}

// Walks the pool in a ring from where this player last stopped: with 5 quests and the cursor at 4,
// it tries the fifth, then the first.
void fillQuests(const Catalogue& cat, json& p) {
    const json& pool = cat.quests();
    std::size_t want = cat.economy().value("maxopenquests", 3);
    int cursor = p.value("questcursor", 0);
    // One round of the pool at most, so the loop ends even when the player holds every quest. An
    // empty pool skips it, and with it the division by its size.
    for (std::size_t tries = 0; p["openQuests"].size() < want && tries < pool.size(); ++tries) {
        const json& q = pool[static_cast<std::size_t>(cursor) % pool.size()];
        cursor = (cursor + 1) % static_cast<int>(pool.size());
        if (holdsQuest(p, q["id"].get<std::string>())) continue;
        p["openQuests"].push_back(json{{"id", q["id"]},
                                       {"level ", p.value("level", 0)},
                                       {"finishamount", q.value("finishamount", 1)},
                                       {"currentamount", 0},
                                       {"eventtype", q.value("eventtype", "")},
                                       {"reward", q.value("reward", Money{}.toJson())}});
    }
    p["questcursor"] = cursor;
}

void questEvent(const Catalogue& cat, json& p, const std::string& eventType, double amount) {
    // Turns away zero, negative and NaN amounts before the rounding below.
    if (!(amount > 0)) return;
    json open = json::array();
    bool moved = false;
    for (auto& q : p["openQuests"]) {
        if (q.value("eventtype", "") == eventType) {
            int target = q.value("finishamount", 1);
            // Fractions round up, and progress stops at the target: at 2 of 3, an amount of 1.4
            // counts as 2 and leaves 3. What is over is not carried to another quest.
            int now = std::min<int>(target, q.value("currentamount", 0) + static_cast<int>(std::ceil(amount)));
            q["currentamount"] = now;
            if (now >= target) {
                p["unclaimedQuests"].push_back(q);
                moved = true;
                continue;
            }
        }
        open.push_back(q);
    }
    // Written back before the top-up, which counts the open quests to see how many places are
    // free.
    p["openQuests"] = open;
    if (moved) fillQuests(cat, p);
}

int inventoryStack(const json& p, const std::string& itemId) {
    for (const auto& e : p["inventory"])
        if (e.value("tid", "") == itemId) return e.value("stack", 0);
    return 0;
}

// Rebuilds the list, since entries may drop out on the way. Taking 3 from a stack of 3 removes the
// entry, and a negative amount for an item not held does nothing.
void addInventory(json& p, const std::string& itemId, int amount) {
    json out = json::array();
    bool found = false;
    for (auto e : p["inventory"]) {
        if (e.value("tid", "") == itemId) {
            found = true;
            int stack = e.value("stack", 0) + amount;
            if (stack <= 0) continue;
            e["stack"] = stack;
        }
        out.push_back(e);
    }
    if (!found && amount > 0) out.push_back(json{{"tid", itemId}, {"stack", amount}});
    p["inventory"] = out;
}

// The own player gets friends by name in place of the bare ids; a friend who is no longer stored
// is left out. For anybody else the list stays empty.
json playerOut(Store& store, const json& doc, bool own) {
    json out = doc;
    for (const char* k : {"xp", "lang", "pushtoken", "created", "computer", "questcursor", "friendids"}) out.erase(k);
    json friends = json::array();
    if (own) {
        for (const auto& fid : doc.value("friendids", json::array())) {
            auto f = store.playerNameXp(fid.get<std::string>());
            if (f) friends.push_back(json{{"_id", fid}, {"playername", f->name}});
        }
    }
    out["friends"] = friends;
    if (!own) {
        // Private fields are blanked rather than removed, so the reply keeps the same shape for
        // the client.
        for (const char* k : {"openQuests", "unclaimedQuests", "finishedtutorialids", "inventory", "playersraces"})
            out[k] = json::array();
        out["resources"] = Money{}.toJson();
        out["randomticketid"] = "";
        out["nextticketid"] = "";
        for (const char* k : {"possible_store_adviews", "possible_hurrymechanic_adviews", "possible_doubleloot_adviews",
                              "next_adview_refresh"})
            out[k] = 0;
    }
    return out;
}

json carOut(const json& car) { return car; }

json trackOut(OpContext& c, const json& track, int ghostCount) {
    json out = track;
    std::string owner = track.value("owner", "");
    // Remembers names within this reply, so several ghosts of one player cost a single lookup. An
    // unknown player is remembered too, with an empty name.
    std::map<std::string, std::string> names;
    auto nameOf = [&](const std::string& id) -> std::string {
        auto it = names.find(id);
        if (it != names.end()) return it->second;
        std::string name;
        if (id == c.playerId && !c.playerId.empty()) name = c.me().value("playername", "");
        else if (auto p = c.store.playerNameXp(id)) name = p->name;
        names[id] = name;
        return name;
    };
    if (owner == c.playerId) {
        out["ownername"] = c.me().value("playername", "");
        out["ownerxp"] = c.me().value("xp", 0.0);
    } else if (auto p = c.store.playerNameXp(owner)) {
        out["ownername"] = p->name;
        out["ownerxp"] = p->xp;
        names[owner] = p->name;
    }
    // Sent as a whole number; an owner who is not stored gives 0.
    out["ownerxp"] = static_cast<std::int64_t>(out.value("ownerxp", 0.0));
    int limit = std::clamp(ghostCount, 0, c.eco().value("maxghostsreply", 20));
    json ghosts = json::array();
    for (const auto& g : c.store.finalGhosts(track.value("_id", ""), limit, true)) {
        // c.raw leaves a marker that GameServer later replaces with this text, which saves parsing
        // long step lists. The text is spliced in as it stands, so the stored steps and cbm must
        // be valid JSON.
        ghosts.push_back(json{{"ghost", c.raw("{\"steps\":" + g.steps + ",\"cbm\":" + g.cbm + "}")},
                              {"mytime", g.myTime},
                              {"playerid", g.playerId},
                              {"playername", nameOf(g.playerId)},
                              {"createdTS", g.created}});
    }
    out["ghostcars"] = ghosts;
    // On the own track the best time is asked for without naming a player; on another's track it
    // is the caller's own.
    auto best = owner == c.playerId ? c.store.bestTime(track.value("_id", ""))
                                    : c.store.bestTime(track.value("_id", ""), c.playerId);
    if (best) out["mytime"] = *best;
    else out.erase("mytime");
    return out;
}

// A ticket outlives its track: when the track is gone the client gets an empty object in its
// place.
json ticketOut(OpContext& c, const json& ticket) {
    auto track = ticket.value("trackid", "") == c.me().value("racetrackid", "")
                     ? std::optional<json>(c.myTrack())
                     : c.store.track(ticket.value("trackid", ""));
    return json{{"_id", ticket["_id"]},
                {"track", track ? trackOut(c, *track, 10) : json::object()},
                {"outcome", ticket.value("outcome", Money{}.toJson())},
                {"adBonusOption", ticket.value("adBonusOption", false)},
                {"boost", ticket.value("boost", false)}};
}

json makeTicket(OpContext& c, const json& track, const std::string& kind, bool boost) {
    // Must come before any work: during a read this makes GameServer run the whole operation again
    // as a change.
    c.needWrite();
    const json& eco = c.eco();
    double sum = 0;
    for (const auto& id : track["trackpartids"])
        if (const json* p = c.cat.part(id.get<std::string>())) sum += p->value("trackvalue", 0.0);
    // With the default settings, parts worth 100 at level 2 give 60 + 0.5 * 100 + 25 * 2 = 160.
    // The sum is fixed in the ticket, so later changes to the track do not alter it.
    double a = std::round(eco.value("raceoutcomebase", 60.0) + eco.value("raceoutcomepertrackvalue", 0.5) * sum +
                          eco.value("raceoutcomeperlevel", 25.0) * track.value("level", 1));
    json t = {{"_id", newId("t")},
              {"trackid", track["_id"]},
              {"outcome", Money{a, 0, 0}.toJson()},
              {"adBonusOption", c.me().value("possible_doubleloot_adviews", 0) > 0},
              {"boost", boost},
              {"state", "open"},
              {"kind", kind},
              {"created", c.now},
              {"adwatched", false}};
    c.store.saveTicket(t, c.playerId);
    return t;
}

// The car of a test race: "test_<car id>" is a catalogue car the player tries out. It
// is answered wherever the client asks for a car by that id (settestcar, getcar,
// setcarforticket), but never races for money: finishrace takes own cars only.
std::optional<json> testCar(OpContext& c, const std::string& dbId) {
    static const std::string prefix = "test_";
    // Only a prefix at the very start counts. "test_x" looks up "x" in the catalogue, and the car
    // goes out under the full test id without being stored.
    if (dbId.rfind(prefix, 0) != 0) return std::nullopt;
    const json* car = c.cat.car(dbId.substr(prefix.size()));
    if (!car) return std::nullopt;
    return newCar(*car, dbId, c.me().value("playername", ""));
}

json drawRandomTicket(OpContext& c, const std::string& avoidTrack) {
    c.needWrite();
    // Tracks within the player's reach: none of their parts more than a few levels
    // above the player's, so a newcomer is not sent into the gravity walls and bulbs
    // first. With none in reach, the least demanding tracks. Only the one drawn is read.
    const int reach = c.me().value("level", 0) + c.eco().value("ticketlevelreach", 2);
    std::vector<std::string> ids = c.store.otherTracksInReach(c.playerId, reach);
    // Removed only when there is a choice, so a sole candidate is drawn even if it is the one to
    // avoid.
    if (ids.size() > 1) ids.erase(std::remove(ids.begin(), ids.end(), avoidTrack), ids.end());
    std::optional<json> track;
    if (!ids.empty()) track = c.store.track(ids[randomBelow(static_cast<std::uint32_t>(ids.size()))]);
    if (!track) track = c.myTrack();  // nobody else to race: the own track
    json t = makeTicket(c, *track, "random", false);
    // Changes only the player's document in the context, so the caller must flush it.
    c.me()["randomticketid"] = t["_id"];
    return t;
}

}  // namespace devserver
