#pragma once
// The seed data: catalogues the server hands out unchanged (cars, items, segment types,
// track parts, rules, race tutorials), the tuning of the server's own game rules
// (economy), the quest pool and the computer-owned players. Read from the seed folder
// at start-up and checked; a broken seed stops the start with a clear message. The
// track parts are the development catalogue's, the one the game generates as well.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace devserver {

using json = nlohmann::json;

class Catalogue {
public:
    explicit Catalogue(const std::string& seedDir);

    const json& cars() const { return cars_; }    // cars on sale, in shop order
    const json& items() const { return items_; }  // item catalogue
    const json& trackTypes() const { return trackTypes_; }
    const json& trackParts() const { return trackParts_; }
    const json& rules() const { return rules_; }
    const json& tutorials() const { return tutorials_; }
    const json& economy() const { return economy_; }
    const json& quests() const { return quests_; }
    const json& players() const { return players_; }

    const json* car(const std::string& carId) const;
    const json* item(const std::string& itemId) const;
    const json* part(const std::string& partId) const;
    const json* tutorial(const std::string& id) const;

    // A part's length in metres along its vertices; six metres per detail segment for
    // a part without vertices; 0 for an unknown part. Measured once, at start-up.
    double partLength(const std::string& partId) const;

    // The level a track asks of its racers: that of its most demanding part.
    int trackDemand(const json& partIds) const;
    // Names the parts' levels as a whole: it changes when any part's level does, so
    // that the demands kept beside the stored tracks are known to be out of date.
    std::string demandSignature() const;

private:
    json cars_, items_, trackTypes_, trackParts_, rules_, tutorials_, economy_, quests_, players_;
    std::map<std::string, std::size_t> carIndex_, itemIndex_, partIndex_, tutorialIndex_;
    std::map<std::string, double> partLength_;
};

// Checks a car record: every part typed, a convex chassis of 3..8 vertices with the
// mass centre inside, at least one tire. Returns an empty text when fine.
std::string checkCarRecord(const json& car);

}  // namespace devserver
