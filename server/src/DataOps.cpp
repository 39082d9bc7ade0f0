// Start-up data: catalogues, rules, cars and tracks by id, race tutorials.
#include <algorithm>

#include "ApiError.h"
#include "GameLogic.h"
#include "OpContext.h"
#include "Validation.h"

namespace devserver {

namespace {

json getCar(OpContext& c) {
    std::string id = getId(c.body, "id");
    auto car = c.store.car(id);
    if (car) settleMaintenance(*car, c.now);
    if (!car) car = testCar(c, id);
    if (!car) throw notFound("no such car");
    return carOut(*car);
}

json items(OpContext& c) { return c.cat.items(); }
json rules(OpContext& c) { return c.rules(); }
json trackTypes(OpContext& c) { return c.cat.trackTypes(); }

json trackParts(OpContext& c) { return json{{"partlist", c.cat.trackParts()}}; }

json getTrack(OpContext& c) {
    std::string id = getId(c.body, "id");
    // A missing count gives 10. trackOut cuts the number down again to the economy's
    // maxghostsreply, so with its default of 20 a request for 500 yields at most 20 ghosts.
    int ghosts = static_cast<int>(getIntOr(c.body, "ghostcount", 0, 1000, 10));
    if (id == c.me().value("racetrackid", "")) return trackOut(c, c.myTrack(), ghosts);
    auto track = c.store.track(id);
    if (!track) throw notFound("no such track");
    return trackOut(c, *track, ghosts);
}

json cars(OpContext& c) { return c.cat.cars(); }

json tutorialRaces(OpContext& c) {
    json list = json::array();
    for (const auto& t : c.cat.tutorials()) {
        // Built afresh for each call and not stored. The track has an empty owner and level 1, and
        // newTrack derives its bank figures from the part list.
        json track = newTrack(c.cat, "tutorial_" + t["id"].get<std::string>(), "", t["trackpartids"], 1, c.now);
        track["ownername"] = t.value("ownername", "");
        track["ghostcars"] = json::array();
        json entry = {{"id", t["id"]},
                      {"order", t.value("order", 0)},
                      {"track", track},
                      {"outcome", t.value("outcome", Money{}.toJson())}};
        if (t.contains("car")) {
            json car = *c.cat.car(t["car"].get<std::string>());
            entry["car"] = car;
        }
        list.push_back(entry);
    }
    return json{{"tutorials", list}};
}

}  // namespace

// The first flag is false because these operations change nothing, so they run on a reader
// connection. The second marks a constant reply: GameServer keeps its text per operation name and
// gives it to every player, so set it only where the result depends on neither body, player nor
// time. gettutorialrace stamps its tracks with c.now and therefore goes without it.
void addDataOps(OpTable& t) {
    t["getcar"] = {getCar, false};
    t["getavailableitems"] = {items, false, true};
    t["getrules"] = {rules, false, true};
    t["getalltracktypes"] = {trackTypes, false, true};
    t["getavailabletrackparts"] = {trackParts, false, true};
    t["gettrack"] = {getTrack, false};
    t["getavailablecars"] = {cars, false, true};
    t["gettutorialrace"] = {tutorialRaces, false};
}

}  // namespace devserver
