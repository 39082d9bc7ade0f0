// Tickets, race finishes, race tutorials and ghost uploads.
#include <algorithm>
#include <cmath>
#include <map>

#include "ApiError.h"
#include "Crypto.h"
#include "GameLogic.h"
#include "OpContext.h"
#include "Validation.h"

namespace devserver {

namespace {

// What the client reports of a run; every count is capped to what a race can hold.
struct Styles {
    int flips = 0;
    std::vector<double> airtime;  // seconds per jump
    int buildings = 0;
    std::map<std::string, int> collected;
};

// Missing or null entries count as nothing done, a wrong type or a negative number rejects the
// request, and values that are merely too high are cut down.
Styles readStyles(const json& body) {
    Styles s;
    auto it = body.find("styles");
    if (it == body.end() || it->is_null()) return s;
    if (!it->is_object()) throw badRequest("bad styles");
    const json& st = *it;
    double flips = 0;
    for (const char* k : {"frontflips", "backflips"})
        if (st.contains(k) && !st[k].is_null()) flips += getNumber(st, k, 0, 100000);
    // The cap applies to the sum of both kinds: 40 front flips and 30 back flips count as 50.
    s.flips = static_cast<int>(std::min(flips, 50.0));
    if (st.contains("airtime") && !st["airtime"].is_null()) {
        if (!st["airtime"].is_array() || st["airtime"].size() > 1000) throw badRequest("bad airtime");
        for (const auto& a : st["airtime"]) {
            if (a.is_null()) continue;
            if (!a.is_number() || !std::isfinite(a.get<double>()) || a.get<double>() < 0)
                throw badRequest("bad airtime");
            // Only the first 100 jumps are kept, each cut to 30 seconds, but the later ones are
            // still checked by the tests above.
            if (s.airtime.size() < 100) s.airtime.push_back(std::min(a.get<double>(), 30.0));
        }
    }
    // Landings are checked for their type and otherwise not used.
    if (st.contains("landings") && !st["landings"].is_null() && !st["landings"].is_array())
        throw badRequest("bad landings");
    if (st.contains("resourcebuildings") && !st["resourcebuildings"].is_null())
        s.buildings = static_cast<int>(getInt(st, "resourcebuildings", 0, 100000));
    if (st.contains("collected") && !st["collected"].is_null()) {
        const json& col = st["collected"];
        if (!col.is_object() || col.size() > 100) throw badRequest("bad collected");
        for (auto e = col.begin(); e != col.end(); ++e) {
            if (!isSafeId(e.key()) || !e->is_number() || !std::isfinite(e->get<double>()) || e->get<double>() < 0)
                throw badRequest("bad collected");
            // Fractions are cut off, so 2.9 counts as 2, and one id counts at most 200 times.
            s.collected[e.key()] = static_cast<int>(std::min(e->get<double>(), 200.0));
        }
    }
    return s;
}

double airtimeBonus(const json& rules, double t) {
    const json table = rules.value("airtimebonus", json::array());
    if (!table.is_array() || table.empty()) return 0;
    long index = std::clamp(static_cast<long>(std::floor(t + 1)), 0L, static_cast<long>(table.size()) - 1);
    return std::trunc(table[static_cast<std::size_t>(index)].get<double>());
}

// Money gathered during the run: flips, jumps, collected gadgets, resource buildings.
Money collectedLoot(OpContext& c, const Styles& s, const json& track) {
    Money m = Money::from(c.rules().value("resourceperflip", json::object())).times(s.flips);
    for (double a : s.airtime)
        if (a >= c.rules().value("airtimedelay", 0.0)) m.a += airtimeBonus(c.rules(), a);
    for (const auto& [id, count] : s.collected) {
        // Unknown ids and items that are not gadgets pay nothing but do not reject the race.
        const json* item = c.cat.item(id);
        if (item && item->value("itype", "") == "gadget")
            m = m + Money::from(item->value("resourcesoncollect", json::object())).times(count);
    }
    // A track pays for at most as many buildings as it has levels: 10 reported on a level 3 track
    // pay for 3.
    int buildings = std::min(s.buildings, std::max(1, track.value("level", 1)));
    m = m + Money::from(c.eco().value("resourcebuildingpayout", json::object())).times(buildings);
    m.p = 0;  // a race never pays premium from its styles
    return m;
}

// Stars out of the track's part count: all of them at half the time limit or better,
// falling linearly to none at the limit.
int rating(double time, double limit, int parts) {
    // Written as a negation so that a limit that is not a number also gives 0.
    if (parts <= 0 || !(limit > 0) || time > limit) return 0;
    double r = std::clamp(2.0 * (1.0 - time / limit), 0.0, 1.0);
    // With a limit of 60 seconds and 5 parts, 30 seconds earns 5 stars, 45 seconds ceil(2.5) = 3,
    // and exactly 60 seconds still 1, because the result is kept at one or more.
    return std::clamp(static_cast<int>(std::ceil(r * parts)), 1, parts);
}

// Looks the ticket up by its id together with the player, so another player's ticket answers like
// one that does not exist.
json ownTicket(OpContext& c, const std::string& id) {
    auto t = c.store.ticketOf(id, c.playerId);
    if (!t) throw notFound("no such ticket");
    return std::move(*t);
}

// Returns a copy: a caller that changes the car has to save it.
json ownCar(OpContext& c, const std::string& dbId) {
    if (auto car = loadOwnCar(c, dbId)) return *car;
    throw badRequest("not an own car");
}

// A car in maintenance races only on its owner's own track (the garage lets the owner
// try the own track with any car); every other race waits for the mechanic.
void refuseCarInMaintenance(OpContext& c, const json& car, const std::string& trackId) {
    if (inMaintenance(car, c.now) && trackId != c.me().value("racetrackid", ""))
        throw ApiError(409, "carinmaintenance", "the car is in maintenance");
}

// An open ticket is returned again, so asking repeatedly does not draw another track. A new one is
// drawn when there is none, or when the last was finished or skipped.
json getRandomTicket(OpContext& c) {
    std::string current = c.me().value("randomticketid", "");
    if (!current.empty())
        if (auto t = c.store.ticket(current); t && t->value("state", "") == "open") return ticketOut(c, *t);
    return ticketOut(c, drawRandomTicket(c, ""));
}

json getTicketData(OpContext& c) { return ticketOut(c, ownTicket(c, getId(c.body, "id"))); }

json getTicketForPlayer(OpContext& c) {
    std::string trackId = getId(c.body, "id");
    bool own = trackId == c.me().value("racetrackid", "");
    // For the own track this is a copy of the document in the context, so changes made to it would
    // not reach flush().
    std::optional<json> track = own ? std::optional<json>(c.myTrack()) : c.store.track(trackId);
    if (!track) throw notFound("no such track");
    bool boost = false;
    // A ticket on another player's track is the boost purchase: paid here, the owner's
    // income is boosted at once.
    if (!own && track->value("isactive", false) && c.me().value("level", 0) >= c.rules().value("minboostlevel", 0) &&
        chargePlayer(c, Money::from(c.rules().value("boostcost", json::object())))) {
        // Accrues at the old factor before the boost sets a new one.
        accrueBank(*track, c.now);
        (*track)["boostedfactor"] = c.eco().value("boostfactor", 2.0);
        (*track)["boosteduntil"] =
            std::max(c.now, track->value("boosteduntil", 0.0)) + 3600.0 * c.eco().value("boosthours", 2.0);
        // Saved here because flush() writes back only the requesting player's own documents.
        c.store.saveTrack(*track);
        boost = true;
    }
    // A player who cannot or need not pay for the boost still gets a ticket, marked as an ordinary
    // "player" one.
    json t = makeTicket(c, *track, boost ? "boost" : "player", boost);
    // Remembered until finishRace() sees this ticket and clears the field.
    c.me()["nextticketid"] = t["_id"];
    return ticketOut(c, t);
}

// Lists what the player may take into the race without removing it from the inventory; consume()
// takes an item when it is used. Items not held are left out.
json carItems(OpContext& c) {
    json out = json::array();
    auto it = c.body.find("items");
    if (it == c.body.end() || it->is_null()) return out;
    if (!it->is_array() || it->size() > 20) throw badRequest("bad items");
    for (const auto& e : *it) {
        if (!e.is_object()) throw badRequest("bad items");
        std::string id = e.contains("tid") ? getId(e, "tid") : getId(e, "id");
        int want = static_cast<int>(getIntOr(e, "stack", 0, 1000000, 1));
        int held = inventoryStack(c.me(), id);
        // Asking for 5 while holding 2 gives a stack of 2.
        if (std::min(want, held) > 0) out.push_back(json{{"id", id}, {"stack", std::min(want, held)}});
    }
    return out;
}

json setCarForTicket(OpContext& c) {
    json ticket = ownTicket(c, getId(c.body, "ticketid"));
    std::string dbId = getId(c.body, "dbid");
    std::optional<json> test = testCar(c, dbId);
    // The test car is tried first because ownCar() throws for an id that is not among the player's
    // cars.
    json car = test ? *test : ownCar(c, dbId);
    // Checked before the ticket is changed, so a refused car leaves the earlier choice in place.
    refuseCarInMaintenance(c, car, ticket.value("trackid", ""));
    json items = carItems(c);
    ticket["carid"] = car["id"];
    c.store.saveTicket(ticket, c.playerId);
    return json{{"carmodel", carOut(car)}, {"items", items}};
}

json setTestCar(OpContext& c) {
    auto car = testCar(c, "test_" + getId(c.body, "carid"));
    if (!car) throw notFound("no such car");
    return json{{"carmodel", *car}, {"items", json::array()}};
}

json lootJson(const Money& target, const Money& bonus, const Money& collected, const Money& ad, double best,
              double diff, const std::string& itemWon, int stars) {
    json loot = {{"targetLoot", target.toJson()},
                 {"targetBonus", bonus.toJson()},
                 {"collectedLoot", collected.toJson()},
                 {"adBonus", ad.toJson()},
                 {"timediff", diff},
                 {"itemwon", itemWon},
                 {"rating", stars}};
    // The key is left out when no best time is known, instead of sending 0.
    if (best > 0) loot["besttime"] = best;
    return loot;
}

// Items are tried in catalogue order and the first hit ends the roll, so at most one is won and
// earlier items reduce the chance of later ones: with two items at 0.1, the second wins with 0.9 *
// 0.1 = 0.09.
std::string rollItemWon(OpContext& c) {
    for (const auto& it : c.cat.items()) {
        // The fight drone's chance is the game's roll for one race with it,
        // made by the client at the start; it is no prize of the finish.
        if (it.value("subtype", "") == "fightdrone") continue;
        double chance = it.value("winningchance", 0.0);
        if (chance > 0 && randomBelow(1000000) < chance * 1000000) return it["tid"].get<std::string>();
    }
    return "";
}

// Settles a race in one go: input, ownership and maintenance are checked before anything is paid,
// then come loot, statistics, the car, the track's owner and the ghost. The ticket is marked
// finished near the end, and that state sends a repeated request into the early reply.
json finishRace(OpContext& c) {
    double time = getNumber(c.body, "mytime", 0.001, 36000);
    Styles styles = readStyles(c.body);
    json ticket = ownTicket(c, getId(c.body, "ticketid"));
    json car = ownCar(c, getId(c.body, "carid"));
    std::string trackId = ticket.value("trackid", "");
    bool ownTrack = trackId == c.me().value("racetrackid", "");
    std::optional<json> track = ownTrack ? std::optional<json>(c.myTrack()) : c.store.track(trackId);
    if (!track) throw notFound("track of the ticket is gone");

    if (ticket.value("state", "") != "open") {
        // Finished before (a late re-send): the same result again, nothing paid twice.
        json reply = {{"loot", ticket.value("loot", json::object())},
                      {"player", playerOut(c.store, c.me(), true)},
                      {"updatedTrack", trackOut(c, *track, 10)},
                      {"car", carOut(car)}};
        if (!ticket.value("ghostid", "").empty()) reply["ghostid"] = ticket["ghostid"];
        return reply;
    }
    refuseCarInMaintenance(c, car, trackId);

    double limit = raceTimeLimit(c.cat, *track);
    // Half a second of grace: at a limit of 60 seconds, 60.3 still earns the target loot, but
    // rating() gives it no stars.
    bool inTime = time <= limit + 0.5;
    int parts = static_cast<int>((*track)["trackpartids"].size());
    int stars = inTime ? rating(time, limit, parts) : 0;
    // Read before this run's ghost is inserted, so the bonus and the time difference compare with
    // earlier runs.
    auto prevBest = c.store.bestTime(trackId);

    Money target = inTime ? Money::from(ticket.value("outcome", json::object())) : Money{};
    // Half the target loot for beating the best time. An equal time, or a track without a best
    // time, gives no bonus.
    Money bonus = (inTime && prevBest && time < *prevBest) ? target.times(0.5) : Money{};
    bonus.a = std::round(bonus.a);
    Money collected = collectedLoot(c, styles, *track);
    Money ad;
    bool doubled = ticket.value("adwatched", false);
    // The token is spent only if a watched ad has not already doubled the loot, so the two never
    // add up.
    if (!doubled && inventoryStack(c.me(), "moremoneytoken") > 0) {
        addInventory(c.me(), "moremoneytoken", -1);
        doubled = true;
    }
    // Doubles target and collected loot but not the bonus: 100 target, 50 bonus and 20 collected
    // give 120 extra, 290 in total.
    if (doubled) ad = target + collected;
    payPlayer(c.me(), target + bonus + collected + ad);

    std::string itemWon = inTime ? rollItemWon(c) : "";
    if (!itemWon.empty()) addInventory(c.me(), itemWon, 1);
    json& me = c.me();
    // With the defaults, 3 stars give 10 + 15 = 25 points; a race over the limit still gives the
    // 10.
    addXp(me, c.eco().value("xpperrace", 10.0) + c.eco().value("xpperstar", 5.0) * stars);
    me["stars"] = me.value("stars", 0) + stars;

    // Place among the kept runs, for the statistics.
    int faster = 0;
    for (const auto& g : c.store.finalGhosts(trackId, 3, false))
        if (g.myTime <= time) ++faster;
    json& st = me["statistics"];
    // The bound also keeps the index within the three keys below.
    if (inTime && faster < 3) {
        const char* key[] = {"firstPlaces", "secondPlaces", "thirdPlaces"};
        st[key[faster]] = st.value(key[faster], 0) + 1;
    }
    double airtime = 0;
    // Sums the jumps as readStyles() kept them, so the statistics follow the same caps as the
    // loot.
    for (double a : styles.airtime) airtime += a;
    st["distancedriven"] = st.value("distancedriven", 0.0) + trackLengthMetres(c.cat, *track);
    st["totalflips"] = st.value("totalflips", 0.0) + styles.flips;
    st["totalairtime"] = st.value("totalairtime", 0.0) + airtime;
    questEvent(c.cat, me, "finishrace", 1);
    questEvent(c.cat, me, "flip", styles.flips);
    questEvent(c.cat, me, "airtime", airtime);

    // Maintenance countdown of the raced car: its last race sends it to the mechanic, with
    // no races left until the maintenance has run out. (A car already in maintenance only
    // races the own track, which counts nothing.)
    if (car.value("maxracesuntilmaintenance", 0) > 0 && !inMaintenance(car, c.now)) {
        // A car with one race left goes down to 0 here and enters maintenance with this finish.
        int left = std::max(0, car.value("racesuntilmaintenance", 0) - 1);
        if (left == 0) car["inmaintenanceuntil"] = c.now + car.value("basicmaintenancetime", 0);
        car["racesuntilmaintenance"] = left;
        settleMaintenance(car, c.now);  // a car without maintenance time is free at once
    }
    c.store.saveCar(car, c.playerId);

    // Who raced whose track.
    if (!ownTrack)
        if (auto owner = c.store.player(track->value("owner", ""))) {
            // New races go to the end, so erasing from the front keeps the latest 20.
            json& races = (*owner)["playersraces"];
            races.push_back(json{{"playerid", c.playerId}, {"ts", c.now}});
            while (races.size() > 20) races.erase(races.begin());
            // The owner is another player, whose document flush() does not know, so it is saved
            // here.
            c.store.savePlayer(*owner);
        }

    // A run is kept as a ghost when it is the player's best here and among the track's best.
    std::string ghostId;
    // Runs on the own track and runs over the limit are never kept.
    if (inTime && !ownTrack) {
        auto myBest = c.store.bestTime(trackId, c.playerId);
        int keep = c.eco().value("ghostspertrack", 10);
        auto best = c.store.finalGhosts(trackId, keep, false);
        // The run must beat the player's own best and either find a free place or beat the last
        // ghost of the list. This relies on finalGhosts() returning the fastest first. The size is
        // tested first, so back() is not read while there are free places.
        bool good = (!myBest || time < *myBest) && (static_cast<int>(best.size()) < keep || time < best.back().myTime);
        if (good) {
            GhostRow g;
            g.id = newId("g");
            g.trackId = trackId;
            g.playerId = c.playerId;
            g.myTime = time;
            g.created = c.now;
            g.cbm = car.dump();
            // Starts as an empty array; appendGhost() adds the recording under the id sent back in
            // the reply.
            g.steps = "[]";
            c.store.insertGhost(g);
            ghostId = g.id;
        }
    }

    // A late run on a track without a best time gives 0, which lootJson() leaves out.
    double bestNow = prevBest ? std::min(*prevBest, time) : (inTime ? time : 0);
    // Only a slower run has a difference: 42.5 seconds against a best of 40 gives 2.5, a faster
    // run 0.
    double diff = (prevBest && time > *prevBest) ? time - *prevBest : 0;
    json loot = lootJson(target, bonus, collected, ad, bestNow, diff, itemWon, stars);
    ticket["state"] = "finished";
    // The loot and the ghost id are stored with the ticket so that a re-sent finish can be
    // answered with the same result.
    ticket["loot"] = loot;
    ticket["ghostid"] = ghostId;
    c.store.saveTicket(ticket, c.playerId);
    // Both ticket fields are updated before the reply is built, so the player model in it comes
    // from the changed document.
    if (me.value("randomticketid", "") == ticket["_id"]) drawRandomTicket(c, trackId);
    if (me.value("nextticketid", "") == ticket["_id"]) me["nextticketid"] = "";

    json reply = {{"loot", loot},
                  {"player", playerOut(c.store, me, true)},
                  {"updatedTrack", trackOut(c, *track, 10)},
                  {"car", carOut(car)}};
    if (!ghostId.empty()) reply["ghostid"] = ghostId;
    return reply;
}

// The "ticketid" here names a tutorial of the catalogue, not a stored ticket, and the track is
// built for this call alone. The first finish pays; a later one answers with zero loot and no
// stars.
json finishTutorial(OpContext& c) {
    std::string id = getId(c.body, "ticketid");
    double time = getNumber(c.body, "mytime", 0.001, 36000);
    Styles styles = readStyles(c.body);
    const json* tut = c.cat.tutorial(id);
    if (!tut) throw notFound("no such tutorial race");
    json& me = c.me();
    bool done = false;
    for (const auto& f : me["finishedtutorialids"]) done = done || f == id;
    json track = newTrack(c.cat, "tutorial_" + id, "", (*tut)["trackpartids"], 1, c.now);
    Money target, collected;
    int stars = 0;
    if (!done) {
        target = Money::from(tut->value("outcome", json::object()));
        collected = collectedLoot(c, styles, track);
        // A first finish earns at least one star, even over the time limit.
        stars = std::max(1, rating(time, raceTimeLimit(c.cat, track), static_cast<int>(track["trackpartids"].size())));
        payPlayer(me, target + collected);
        addXp(me, c.eco().value("xpperrace", 10.0) + c.eco().value("xpperstar", 5.0) * stars);
        // This entry is what keeps the next finish from paying again.
        me["finishedtutorialids"].push_back(id);
    }
    return json{{"loot", lootJson(target, Money{}, collected, Money{}, time, 0, "", stars)},
                {"player", playerOut(c.store, me, true)}};
}

// Marks a tutorial as finished without paying. An id listed here also counts as done in
// finishTutorial(). Repeated ids and those beyond 200 entries are not added, yet the answer is
// still ok.
json finishTutorialId(OpContext& c) {
    std::string id = getId(c.body, "id");
    json& list = c.me()["finishedtutorialids"];
    if (std::find(list.begin(), list.end(), json(id)) == list.end() && list.size() < 200) list.push_back(id);
    return json{{"ok", true}};
}

json watchedAdAfterRace(OpContext& c) {
    json ticket = ownTicket(c, getId(c.body, "ticketid"));
    bool used = false;
    if (ticket.value("state", "") == "open" && !ticket.value("adwatched", false) &&
        c.store.useAdView(c.playerId, "race", c.now - c.eco().value("adviewvalidseconds", 3600.0))) {
        ticket["adwatched"] = true;
        c.store.saveTicket(ticket, c.playerId);
        used = true;
    }
    return json{{"ok", true}, {"adbonus", used}};
}

// Takes one piece from the stack. Having none is a normal answer with "success" false, not an
// error.
json consume(OpContext& c) {
    std::string id = getId(c.body, "itemid");
    if (inventoryStack(c.me(), id) <= 0) return json{{"success", false}};
    addInventory(c.me(), id, -1);
    return json{{"success", true}};
}

// One recorded sample: the body's or a tire's "x", "y", "r", "rv", each a number or
// null where the client had no number. Nothing else is kept or accepted.
json cleanPose(const json& p) {
    // Only four keys exist, so a larger object must hold a foreign one and is refused before the
    // loop.
    if (!p.is_object() || p.size() > 4) throw badRequest("bad ghost step");
    json out = json::object();
    for (auto it = p.begin(); it != p.end(); ++it) {
        const std::string& k = it.key();
        if (k != "x" && k != "y" && k != "r" && k != "rv") throw badRequest("bad ghost step");
        if (!it->is_null() && !it->is_number()) throw badRequest("bad ghost step");
        out[k] = *it;
    }
    return out;
}

// A step is "b" (the body), "t" (up to 8 tires) and "s" (seconds): rebuilt from its
// checked values, so a stored step is small and holds nothing but these.
json cleanStep(const json& s) {
    // None of the three keys is required; an empty step is accepted.
    if (!s.is_object()) throw badRequest("bad ghost step");
    json out = json::object();
    for (auto it = s.begin(); it != s.end(); ++it) {
        const std::string& k = it.key();
        if (k == "b") {
            out["b"] = cleanPose(*it);
        } else if (k == "t") {
            if (!it->is_array() || it->size() > 8) throw badRequest("bad ghost step");
            json tires = json::array();
            for (const auto& p : *it) tires.push_back(cleanPose(p));
            out["t"] = std::move(tires);
        } else if (k == "s") {
            if (!it->is_null() && !it->is_number()) throw badRequest("bad ghost step");
            out["s"] = *it;
        } else {
            throw badRequest("bad ghost step");
        }
    }
    return out;
}

json appendGhost(OpContext& c) {
    std::string trackId = getId(c.body, "trackid");
    std::string ghostId = getId(c.body, "ghostid");
    bool final = getBool(c.body, "final");
    auto it = c.body.find("steps");
    if (it == c.body.end() || !it->is_array() || it->size() > 1000) throw badRequest("bad steps");
    json clean = json::array();
    // The whole batch is checked before anything is stored, so one bad step rejects it all.
    for (const auto& s : *it) clean.push_back(cleanStep(s));
    auto g = c.store.ghost(ghostId);
    // A missing ghost, another player's and one on a different track get the same answer.
    if (!g || g->playerId != c.playerId || g->trackId != trackId) throw notFound("no such ghost");
    if (g->final) return json{{"ok", true}};  // complete already: a late copy changes nothing
    // Appended as text: the stored array is never parsed again.
    const std::int64_t cap = 20000;
    json batch = json::array();
    // Steps over the cap are dropped without an error: at 19990 stored steps, a batch of 25 adds
    // 10.
    for (const auto& s : clean)
        if (g->stepCount + static_cast<std::int64_t>(batch.size()) < cap) batch.push_back(s);
    std::string steps = g->steps.empty() ? std::string("[]") : g->steps;
    if (!batch.empty()) {
        std::string items = batch.dump();
        steps.pop_back();  // the closing bracket
        // The comma depends on the count, not the text, so the two have to be stored together.
        // Adding [3] to [1,2] removes the closing bracket, adds a comma and then the batch without
        // its opening bracket: [1,2,3].
        if (g->stepCount > 0) steps += ',';
        steps.append(items, 1, std::string::npos);
    }
    c.store.appendGhostSteps(ghostId, steps, g->stepCount + static_cast<std::int64_t>(batch.size()), final);
    if (final) {
        // The player keeps one ghost per track; the track keeps its best runs.
        for (const auto& other : c.store.finalGhosts(trackId, 1000, false))
            if (other.playerId == c.playerId && other.id != ghostId) c.store.deleteGhost(other.id);
        int keep = c.eco().value("ghostspertrack", 10);
        // Read again after the player's other ghosts are gone, so those take no place when the
        // track is trimmed.
        auto all = c.store.finalGhosts(trackId, 1000, false);
        // With 10 kept and 13 found, indexes 10 to 12 are deleted, which relies on the list
        // running from fastest to slowest.
        for (std::size_t i = static_cast<std::size_t>(keep); i < all.size(); ++i) c.store.deleteGhost(all[i].id);
    }
    return json{{"ok", true}};
}

// Skipping an open ticket costs a share of its outcome, by default a tenth: an outcome of 500
// costs 50. Without an open ticket a new one is drawn for free.
json skipTrack(OpContext& c) {
    std::string current = c.me().value("randomticketid", "");
    std::optional<json> ticket;
    if (!current.empty()) ticket = c.store.ticket(current);
    if (!ticket || ticket->value("state", "") != "open") return ticketOut(c, drawRandomTicket(c, ""));
    Money price = Money::from(ticket->value("outcome", json::object())).times(c.eco().value("skipfactor", 0.1));
    if (!chargePlayer(c, price)) return ticketOut(c, *ticket);  // cannot pay: the same ticket stays
    (*ticket)["state"] = "skipped";
    // The ticket is no longer open once saved, so getRandomTicket() will not hand it out again.
    c.store.saveTicket(*ticket, c.playerId);
    return ticketOut(c, drawRandomTicket(c, ticket->value("trackid", "")));
}

}  // namespace

// The flag marks operations that change state: setcarforticket saves the ticket and needs it,
// while settestcar only builds a reply.
void addRaceOps(OpTable& t) {
    t["getrandomticket"] = {getRandomTicket, false};
    t["getticketdata"] = {getTicketData, false};
    t["getticketforplayer"] = {getTicketForPlayer, true};
    t["setcarforticket"] = {setCarForTicket, true};
    t["settestcar"] = {setTestCar, false};
    t["finishrace"] = {finishRace, true};
    t["finishtutorial"] = {finishTutorial, true};
    t["finishtutorialid"] = {finishTutorialId, true};
    t["watchedadafterrace"] = {watchedAdAfterRace, true};
    t["consume"] = {consume, true};
    t["appendghost"] = {appendGhost, true};
    t["skiptrack"] = {skipTrack, true};
}

}  // namespace devserver
