/*
 * Loads the seed lists into JSON members, checks them against each other and answers lookups by id
 * from them. The constructor runs in a fixed order: read the lists, index them by id, then check
 * references, because those checks look ids up through the finished indexes. A failed check throws
 * out of the constructor, so no half-checked object exists. Indexes hold positions in the JSON
 * arrays, and the lookup methods turn a position back into a pointer to the record.
 */
#include "Catalogue.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "DevelopmentParts.h"

namespace devserver {

namespace {

// A missing file and malformed JSON both end as a runtime_error that carries the path, so a
// start-up message names the file to repair.
json readJson(const std::string& dir, const char* name) {
    std::string path = dir + "/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("seed file missing: " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        return json::parse(ss.str());
    } catch (const json::exception& e) {
        throw std::runtime_error("seed file " + path + " is not valid JSON: " + e.what());
    }
}

void require(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error("seed data: " + what);
}

// Maps each entry's id to its position in the list. An entry that is no object, or whose key is
// absent or not text, is refused, so later code may read that key as text without asking again.
std::map<std::string, std::size_t> indexBy(const json& list, const char* key, const char* what) {
    require(list.is_array(), std::string(what) + " must be an array");
    std::map<std::string, std::size_t> index;
    for (std::size_t i = 0; i < list.size(); ++i) {
        require(list[i].is_object() && list[i].contains(key) && list[i][key].is_string(),
                std::string(what) + " entry without \"" + key + "\"");
        // emplace reports false when the id is already present; without this check a second record
        // with the same id would stay in the list but never be found by lookup.
        require(index.emplace(list[i][key].get<std::string>(), i).second,
                std::string(what) + " id twice: " + list[i][key].get<std::string>());
    }
    return index;
}

// Positive when b points to the left of a, negative to the right, zero when parallel: (1,0) and
// (0,1) give 1.
double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

}  // namespace

// Returns the first problem found as text instead of throwing, so the caller can put the car's id
// in front. The order matters: the body is known to be an object before its steps, vertices and
// mass centre are read.
std::string checkCarRecord(const json& car) {
    for (const char* p : {"body", "engine", "brakes", "axles"}) {
        if (!car.contains(p) || !car[p].is_object()) return std::string("missing part ") + p;
        if (car[p].value("type", "") != p) return std::string("part without its type: ") + p;
    }
    if (!car.contains("tires") || !car["tires"].is_array() || car["tires"].empty()) return "no tires";
    for (const auto& t : car["tires"])
        if (t.value("type", "") != "tire") return "tire without its type";
    if (car["body"].value("animationsteps", 0) == 0) return "body without animation steps";
    const json& verts = car["body"].value("b2verts", json::array());
    if (verts.size() < 3 || verts.size() > 8) return "chassis must have 3 to 8 vertices";
    // Convex: all turns in one direction.
    int sign = 0;
    std::size_t n = verts.size();
    // Compares each edge with the next, wrapping at the end: with 4 vertices, i = 3 uses vertices
    // 3, 0 and 1. For the square (0,0), (1,0), (1,1), (0,1) each turn gives 1, so sign becomes 1;
    // listed clockwise it becomes -1. Both windings pass.
    for (std::size_t i = 0; i < n; ++i) {
        const json& a = verts[i];
        const json& b = verts[(i + 1) % n];
        const json& c = verts[(i + 2) % n];
        double z = cross(b["x"].get<double>() - a["x"].get<double>(), b["y"].get<double>() - a["y"].get<double>(),
                         c["x"].get<double>() - b["x"].get<double>(), c["y"].get<double>() - b["y"].get<double>());
        int s = z > 0 ? 1 : z < 0 ? -1 : 0;
        // Three vertices in a straight line make no turn and say nothing about the direction.
        if (s == 0) continue;
        if (sign == 0) sign = s;
        if (s != sign) return "chassis is not convex";
    }
    // Mass centre inside: on the same side of every edge.
    json mc = car["body"].value("masscenter", json{{"x", 0}, {"y", 0}});
    double mx = mc["x"].get<double>(), my = mc["y"].get<double>();
    for (std::size_t i = 0; i < n; ++i) {
        const json& a = verts[i];
        const json& b = verts[(i + 1) % n];
        double z = cross(b["x"].get<double>() - a["x"].get<double>(), b["y"].get<double>() - a["y"].get<double>(),
                         mx - a["x"].get<double>(), my - a["y"].get<double>());
        // Multiplying by sign makes the test independent of the winding. Zero is refused too, so a
        // centre exactly on an edge fails, as does a chassis whose vertices all lie on one line,
        // where sign stayed 0. In the unit square, (0.5,0.5) gives 0.5 for the first edge and
        // passes.
        if (z * sign <= 0) return "mass centre outside the chassis";
    }
    return {};
}

Catalogue::Catalogue(const std::string& dir) {
    cars_ = readJson(dir, "cars.json");
    items_ = readJson(dir, "items.json");
    trackTypes_ = readJson(dir, "tracktypes.json");
    // The track parts are the development catalogue that the game generates
    // too, so both hand out the same parts.
    trackParts_ = trackcatalogue::DevelopmentParts::partList();
    rules_ = readJson(dir, "rules.json");
    tutorials_ = readJson(dir, "tutorials.json");
    economy_ = readJson(dir, "economy.json");
    quests_ = readJson(dir, "quests.json");
    players_ = readJson(dir, "players.json");

    carIndex_ = indexBy(cars_, "carid", "car");
    for (const auto& c : cars_) {
        std::string problem = checkCarRecord(c);
        require(problem.empty(), "car " + c["carid"].get<std::string>() + ": " + problem);
    }
    itemIndex_ = indexBy(items_, "tid", "item");
    partIndex_ = indexBy(trackParts_, "id", "track part");
    // Each part's length along its vertices, in metres.
    for (const auto& p : trackParts_) {
        const json& v = p.value("verts", json::array());
        double length = 0;
        for (std::size_t i = 1; i < v.size(); ++i)
            length += std::hypot(v[i]["x"].get<double>() - v[i - 1]["x"].get<double>(),
                                 v[i]["y"].get<double>() - v[i - 1]["y"].get<double>());
        partLength_[p["id"].get<std::string>()] = length;
    }
    tutorialIndex_ = indexBy(tutorials_, "id", "tutorial");
    // Quests and players get no lookup, so the returned index is dropped; the calls are made for
    // their checks on missing and repeated ids.
    indexBy(quests_, "id", "quest");
    indexBy(players_, "_id", "player");
    require(rules_.is_object(), "rules must be an object");
    require(economy_.is_object(), "economy must be an object");

    std::set<std::string> types;
    for (const auto& t : trackTypes_) require(types.insert(t.value("type", "")).second, "segment type twice");
    // These six types must be present; further types are accepted as long as their names differ.
    for (const char* t : {"street", "grass", "dirt", "snow", "ice", "prem"})
        require(types.count(t) == 1, std::string("segment type missing: ") + t);

    require(car(economy_.value("startcar", "")) != nullptr, "economy startcar is not in the car catalogue");
    // Shared by the start track, the tutorials and the computer players. It needs partIndex_
    // filled, since part() searches there, and refuses an empty list as well as an unknown id.
    auto checkParts = [&](const json& ids, const std::string& who) {
        require(ids.is_array() && !ids.empty(), who + " has no track parts");
        for (const auto& id : ids)
            require(id.is_string() && part(id.get<std::string>()), who + " names an unknown part");
    };
    checkParts(economy_.value("starttrack", json::array()), "the start track");
    for (const auto& t : tutorials_) {
        checkParts(t.value("trackpartids", json::array()), "tutorial " + t["id"].get<std::string>());
        if (t.contains("car")) require(car(t["car"].get<std::string>()), "tutorial car unknown");
    }
    for (const auto& p : players_) {
        require(p.contains("track") && p["track"].contains("_id"), "computer player without track");
        checkParts(p["track"].value("trackpartids", json::array()), "player " + p["_id"].get<std::string>());
        require(car(p.value("car", "")) != nullptr, "computer player car unknown");
    }
}

// The pointer refers to the record inside this object, so it must not outlive the catalogue. An
// unknown id gives null, which the caller has to test; item, part and tutorial behave the same
// way.
const json* Catalogue::car(const std::string& id) const {
    auto it = carIndex_.find(id);
    return it == carIndex_.end() ? nullptr : &cars_[it->second];
}
const json* Catalogue::item(const std::string& id) const {
    auto it = itemIndex_.find(id);
    return it == itemIndex_.end() ? nullptr : &items_[it->second];
}
const json* Catalogue::part(const std::string& id) const {
    auto it = partIndex_.find(id);
    return it == partIndex_.end() ? nullptr : &trackParts_[it->second];
}
double Catalogue::partLength(const std::string& id) const {
    auto it = partLength_.find(id);
    return it == partLength_.end() ? 0.0 : it->second;
}

int Catalogue::trackDemand(const json& partIds) const {
    int demand = 0;
    if (!partIds.is_array()) return demand;
    // Ids that are not text or not in the catalogue are skipped and do not raise the demand. Parts
    // of levels 2, 7 and 4 give 7; an empty list gives 0.
    for (const auto& id : partIds)
        if (id.is_string())
            if (const json* p = part(id.get<std::string>())) demand = std::max(demand, p->value("availableatlevel", 0));
    return demand;
}

std::string Catalogue::demandSignature() const {
    std::string text;
    // The map iterates in id order, so reordering the parts leaves the text unchanged, while
    // adding or removing one changes it. Two parts of levels 3 and 5 could read "p01=3;p02=5;".
    for (const auto& [id, index] : partIndex_)
        text += id + "=" + std::to_string(trackParts_[index].value("availableatlevel", 0)) + ";";
    return text;
}

const json* Catalogue::tutorial(const std::string& id) const {
    auto it = tutorialIndex_.find(id);
    return it == tutorialIndex_.end() ? nullptr : &tutorials_[it->second];
}

}  // namespace devserver
