// Purchases with the in-game currencies and ad rewards. A purchase the player cannot
// pay (even with the premium fill-up) changes nothing and answers the unchanged
// model where the reply is a model; only "buycar" has no model to answer with.
#include <algorithm>
#include <cmath>

#include "ApiError.h"
#include "GameLogic.h"
#include "OpContext.h"
#include "Validation.h"

namespace devserver {

namespace {

// Empties the own track's bank into the player's balance. The bank is brought up to the current
// time before it is read, and an empty one still answers the player model but does not count for
// the quest.
json collectTrackMoney(OpContext& c) {
    json& track = c.myTrack();
    accrueBank(track, c.now);
    Money bank = resourcesOf(track, "bank");
    // Premium found in the bank is neither paid nor kept, since the whole bank is set to zero
    // below.
    bank.p = 0;
    payPlayer(c.me(), bank);
    setResources(track, Money{}, "bank");
    if (!bank.isZero()) questEvent(c.cat, c.me(), "collecttrackmoney", 1);
    return playerOut(c.store, c.me(), true);
}

int partCount(const json& track, const std::string& partId) {
    return static_cast<int>(std::count(track["trackpartids"].begin(), track["trackpartids"].end(), json(partId)));
}

// A missing field counts as 0, so a part without limits is allowed at once.
bool partAllowed(const json& part, int level) {
    return part.value("availableatlevel", 0) <= level && part.value("clientversion", 0) <= 3;
}

// Zero, negative or missing means no limit, expressed as the largest int so that callers can
// simply compare.
int maxAmount(const json& part) {
    int m = part.value("maxamount", 0);
    return m <= 0 ? 2147483647 : m;
}

// Refreshes what is derived from the part list, so it has to run after "trackpartids" or the level
// has been changed.
void afterTrackChange(OpContext& c) {
    recomputeTrack(c.cat, c.myTrack());
    c.me()["statistics"]["tracklength"] = trackLengthMetres(c.cat, c.myTrack());
}

json upgradeTrack(OpContext& c) {
    json& track = c.myTrack();
    int level = c.me().value("level", 0);
    // The track's level may not pass the player's: at player level 5 a level 4 track can still
    // grow to 5, but then stays there.
    if (track.value("level", 1) >= level) return trackOut(c, track, 10);
    // The extension appends the first basic part the track may still take.
    const json* pick = nullptr;
    // The catalogue's order decides which part is taken; parts of tier 4 and up are skipped.
    for (const auto& p : c.cat.trackParts())
        if (p.value("tier", 1) < 4 && partAllowed(p, level) && partCount(track, p["id"]) < maxAmount(p)) {
            pick = &p;
            break;
        }
    // The charge stands last, so nothing is paid when no part fits.
    if (!pick || !chargePlayer(c, resourcesOf(track, "costnextsegment"))) return trackOut(c, track, 10);
    // Accrues up to now before the parts change, so the time already passed is settled on the
    // track as it was.
    accrueBank(track, c.now);
    track["trackpartids"].push_back((*pick)["id"]);
    track["level"] = track.value("level", 1) + 1;
    afterTrackChange(c);
    questEvent(c.cat, c.me(), "upgradetrack", 1);
    return trackOut(c, track, 10);
}

json exchangeTrackPart(OpContext& c) {
    std::string partId = getId(c.body, "partid");
    json& track = c.myTrack();
    auto n = static_cast<std::int64_t>(track["trackpartids"].size());
    std::int64_t index = getInt(c.body, "segmentindex", 0, std::max<std::int64_t>(0, n - 1));
    const json* part = c.cat.part(partId);
    if (!part) throw notFound("no such track part");
    auto slot = static_cast<std::size_t>(index);
    bool same = track["trackpartids"][slot] == partId;
    // The charge is the last condition, so a refused exchange costs nothing. The count covers the
    // whole track: with a maximum of 2 and two already placed, a third is refused.
    if (same || !partAllowed(*part, c.me().value("level", 0)) || partCount(track, partId) >= maxAmount(*part) ||
        !chargePlayer(c, resourcesOf(*part, "cost")))
        return trackOut(c, track, 10);
    accrueBank(track, c.now);
    track["trackpartids"][slot] = partId;
    afterTrackChange(c);
    questEvent(c.cat, c.me(), "exchangetrackpart", 1);
    return trackOut(c, track, 10);
}

json buyCar(OpContext& c) {
    std::string carId = getId(c.body, "id");
    const json* model = c.cat.car(carId);
    if (!model) throw notFound("no such car");
    // Buying a model the player already owns returns the owned car free of charge, so a repeated
    // request neither pays twice nor adds a second one.
    for (const auto& id : c.me()["cardbids"])
        if (auto car = loadOwnCar(c, id.get<std::string>()); car && car->value("carid", "") == carId)
            return carOut(*car);
    if (c.me().value("level", 0) < model->value("minlevel", 0))
        throw ApiError(409, "notallowed", "car needs a higher level");
    // Charged only after the level check; the car is created and saved once it is paid.
    if (!chargePlayer(c, resourcesOf(*model, "cost"))) throw ApiError(409, "notenoughresources", "car cannot be paid");
    json car = newCar(*model, newId("c"), c.me().value("playername", ""));
    c.store.saveCar(car, c.playerId);
    c.me()["cardbids"].push_back(car["id"]);
    // Taken from the list's size rather than counted up, so the two cannot drift apart.
    c.me()["statistics"]["cars"] = c.me()["cardbids"].size();
    return carOut(car);
}

// One level of a part: the property that part improves.
void improvePart(json& part, const std::string& type, const json& eco) {
    double f = eco.value("upgradevaluefactor", 1.08);
    int level = part.value("level", 1), maxLevel = part.value("maxlevel", 1);
    if (type == "engine") {
        double power = part.value("maxpower", 0.0);
        double top = part.value("maxpoweronmaxlevel", power);
        // Spreads the remaining gain over the remaining levels. From level 1 of 5 with power 100
        // and a top of 180, each of the 4 steps adds 20, and the last one lands on 180.
        int steps = std::max(1, maxLevel - level);
        part["maxpower"] = top > power ? power + (top - power) / steps : power * f;
        part["accpersecond"] = part.value("accpersecond", 0.0) * f;
    } else if (type == "brakes") {
        // A smaller factor per braking frame stops sooner.
        part["brakepower"] = std::max(0.5, part.value("brakepower", 0.9) / f);
    } else if (type == "axles") {
        part["tirerestitution"] = part.value("tirerestitution", 0.1) / f;
    } else if (type == "body") {
        part["rotationforce"] = part.value("rotationforce", 0.0) * f;
    } else if (type == "tire") {
        part["friction"] = part.value("friction", 0.0) * f;
    }
    // The next price grows from the current one and is rounded to whole amounts at each level:
    // with a factor of 1.5, 100 becomes 150, then 225, then 338.
    Money cost = resourcesOf(part, "upgradecost").times(eco.value("upgradecostfactor", 1.5));
    cost = {std::round(cost.a), std::round(cost.b), std::round(cost.p)};
    part["upgradecost"] = cost.toJson();
    part["level"] = level + 1;
    part["currentprogressvalue"] = level + 1;
    part["nextprogressvalue"] = level + 2;
}

json upgradeCarPart(OpContext& c) {
    std::string dbId = getId(c.body, "cardbid");
    std::string type = getId(c.body, "upgradepart");
    // The type is used below as a key into the car document, so any other name has to be stopped
    // here.
    if (type != "body" && type != "engine" && type != "brakes" && type != "axles" && type != "tire")
        throw badRequest("unknown part type");
    auto car = loadOwnCar(c, dbId);
    if (!car) throw badRequest("not an own car");
    // The first tire stands for the whole set: its level and cost decide, the player pays once,
    // and then all the tires are improved.
    json& ref = type == "tire" ? (*car)["tires"][0] : (*car)[type];
    if (ref.value("level", 1) >= ref.value("maxlevel", 1) || !chargePlayer(c, resourcesOf(ref, "upgradecost")))
        return carOut(*car);
    if (type == "tire")
        for (auto& t : (*car)["tires"]) improvePart(t, type, c.eco());
    else improvePart((*car)[type], type, c.eco());
    c.store.saveCar(*car, c.playerId);
    addXp(c.me(), 5);
    questEvent(c.cat, c.me(), "upgradecarpart", 1);
    return carOut(*car);
}

json buyItem(OpContext& c) {
    std::string id = getId(c.body, "itemid");
    const json* item = c.cat.item(id);
    if (!item) throw notFound("no such item");
    json reply;
    bool boost = item->value("subtype", "") == "boosttrack";
    // An item that cannot stack is refused while the player holds one. Boosts are exempt because
    // they are used at once and never enter the inventory.
    bool allowed = item->value("buyable", true) && item->value("availableatlevel", 0) <= c.me().value("level", 0) &&
                   !(item->value("cantstack", false) && !boost && inventoryStack(c.me(), id) > 0);
    if (allowed && chargePlayer(c, resourcesOf(*item, "cost"))) {
        if (boost) {
            // Used at once on the own track: its income is multiplied while it lasts.
            json& track = c.myTrack();
            // Must come before the new factor is set, so that the time up to now is accrued under
            // the old one.
            accrueBank(track, c.now);
            double factor =
                item->value("value", 0.0) > 1 ? item->value("value", 0.0) : c.eco().value("boostfactor", 2.0);
            track["boostedfactor"] = factor;
            // Time left on a running boost is kept: with 30 seconds left, a 300 second boost ends
            // 330 seconds from now. The factor, however, is replaced for the whole span. A boost
            // adds at least 60 seconds.
            track["boosteduntil"] =
                std::max(c.now, track.value("boosteduntil", 0.0)) + std::max(60.0, item->value("duration", 0.0));
        } else {
            addInventory(c.me(), id, std::max(1, item->value("stack", 1)));
        }
    }
    // Built outside the purchase branch, so a refused purchase answers with the same shape of
    // reply.
    reply["player"] = playerOut(c.store, c.me(), true);
    if (boost) reply["track"] = trackOut(c, c.myTrack(), 10);
    return reply;
}

json hurryMaintenance(OpContext& c) {
    std::string dbId = getId(c.body, "id");
    bool premium = getBool(c.body, "premium");
    auto car = loadOwnCar(c, dbId);
    if (!car) throw badRequest("not an own car");
    double left = car->value("inmaintenanceuntil", 0.0) - c.now;
    // Returns before any charge or ad view is used when the car is not in maintenance.
    if (!inMaintenance(*car, c.now)) return carOut(*car);
    bool done = false;
    if (premium) {
        // Each started minute is paid: 61 seconds left cost two times the rate.
        Money price =
            Money::from(c.rules().value("resourcehurrymaintenance", json::object())).times(std::ceil(left / 60.0));
        done = chargePlayer(c, price);
    } else {
        // The last argument is the oldest acceptable time of an ad view, by default one hour ago.
        done = c.store.useAdView(c.playerId, "maintenance", c.now - c.eco().value("adviewvalidseconds", 3600.0));
    }
    if (done) {
        (*car)["inmaintenanceuntil"] = 0;
        settleMaintenance(*car, c.now);  // back from the mechanic with its full count of races
        c.store.saveCar(*car, c.playerId);
    }
    return carOut(*car);
}

// Without a usable ad view the reply still has its "resources" block, filled with zeros.
json getAdReward(OpContext& c) {
    Money reward;
    if (c.store.useAdView(c.playerId, "premium", c.now - c.eco().value("adviewvalidseconds", 3600.0))) {
        reward = Money::from(c.rules().value("adwatchoutcome", json::object()));
        payPlayer(c.me(), reward);
    }
    return json{{"resources", reward.toJson()}};
}

}  // namespace

// The flag is true for each operation here because they can all spend, pay or save.
void addPurchaseOps(OpTable& t) {
    t["collecttrackmoney"] = {collectTrackMoney, true};
    t["upgradetrack"] = {upgradeTrack, true};
    t["exchangetrackpart"] = {exchangeTrackPart, true};
    t["buycar"] = {buyCar, true};
    t["upgradecarpart"] = {upgradeCarPart, true};
    t["buyitem"] = {buyItem, true};
    t["hurrymaintenance"] = {hurryMaintenance, true};
    t["getadreward"] = {getAdReward, true};
}

}  // namespace devserver
