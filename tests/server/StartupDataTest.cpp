// The catalogues the client loads at start-up, and what the seed data promises.
#include <gtest/gtest.h>

#include <set>

#include "Catalogue.h"
#include "ServerHarness.h"
#include "ghostcar/GhostCarStepList.h"
#include "model/RaceTrackGhostData.h"

using servertest::json;
using servertest::ServerHarness;

// One new player asks for six catalogues in turn. Each reply is asserted good before its body is
// read, so a refused operation ends the test there instead of failing on every key that follows.
TEST(ServerStartupData, CataloguesHaveTheShapesTheClientReads) {
    ServerHarness s("catalogues");
    std::string sid = s.newPlayer();

    auto items = s.op(sid, "getavailableitems");
    ASSERT_TRUE(items.good());
    ASSERT_TRUE(items.body.is_array());
    // Names are gathered over the whole list first and looked up afterwards, so the order of the
    // items is free and further items or subtypes do not fail the test.
    std::set<std::string> ids, subtypes;
    for (const auto& it : items.body) {
        ids.insert(it["tid"]);
        subtypes.insert(it["subtype"]);
        for (const char* k : {"itype", "image", "cost", "resourcesoncollect", "duration", "buyable", "ispoolani"})
            EXPECT_TRUE(it.contains(k)) << it["tid"] << " " << k;
    }
    for (const char* id :
         {"gadgetcoinssmall", "gadgetcoinsmedium", "gadgetaccellerationsmall", "gadgetaccellerationmedium",
          "gadgetaccellerationlarge", "gravitymodifier", "hidemodifier", "bridgemodifier", "loopingmodifier", "wall",
          "retry", "fightdrone", "boosttrack", "moremoneytoken", "bigtireglue"})
        EXPECT_TRUE(ids.count(id)) << id;
    for (const char* st : {"coin", "accelleration", "bridge", "ramp", "hide", "looping", "gravity", "wall", "retry",
                           "fightdrone", "boosttrack"})
        EXPECT_TRUE(subtypes.count(st)) << st;

    auto rules = s.op(sid, "getrules");
    ASSERT_TRUE(rules.good());
    // Only the presence of a rule is checked, not its value, so the seed may be tuned without
    // touching this list; renaming or dropping a rule fails here.
    for (const char* k : {"resourceperflip",
                          "airtimebonus",
                          "airtimedelay",
                          "airtimeinterval",
                          "resourceperairtimesecond",
                          "perfectlandingbonus",
                          "perfectlandingearliestframe",
                          "perfectlandinglatestframe",
                          "resourceforpremium",
                          "resourceskip",
                          "resourcehurrymaintenance",
                          "trackbankfullinhours",
                          "basetime",
                          "gravitystrength",
                          "boostcost",
                          "minboostlevel",
                          "adwatchoutcome",
                          "livesupersonicios",
                          "livesupersonicandroid",
                          "devsupersonicios",
                          "devsupersonicandroid",
                          "ratingdaystillpromt",
                          "ratinglaunchestillpromt",
                          "ratingremindperiod",
                          "ratingappstoreid",
                          "ratinggenreid",
                          "ratingurl",
                          "carmetrics"})
        EXPECT_TRUE(rules.body.contains(k)) << k;

    auto types = s.op(sid, "getalltracktypes");
    ASSERT_TRUE(types.good());
    std::set<std::string> typeNames;
    // insert().second is false for a name already in the set, so a type listed twice fails here.
    // The comparison below then catches a missing or an extra type, which makes the reply exactly
    // these six entries.
    for (const auto& t : types.body) EXPECT_TRUE(typeNames.insert(t["type"].get<std::string>()).second);
    EXPECT_EQ(typeNames, (std::set<std::string>{"street", "grass", "dirt", "snow", "ice", "prem"}));

    auto parts = s.op(sid, "getavailabletrackparts");
    ASSERT_TRUE(parts.good());
    // The count is exact. The test of the development parts and the agreement test with the
    // client's generator expect 22 as well, so adding a part means changing all of them.
    ASSERT_EQ(parts.body["partlist"].size(), 22u);
    for (const auto& p : parts.body["partlist"]) {
        for (const char* k : {"id", "availableatlevel", "clientversion", "cost", "timetofinishsec", "maxamount",
                              "orboffset", "triggeroffset", "gadgets", "verts", "tier", "trackvalue"})
            EXPECT_TRUE(p.contains(k)) << p["id"] << " " << k;
    }

    auto cars = s.op(sid, "getavailablecars");
    ASSERT_TRUE(cars.good());
    ASSERT_GE(cars.body.size(), 3u);
    // Becomes true at the first humbleracer and stays true, wherever that car stands in the list.
    bool humble = false;
    for (const auto& c : cars.body) {
        humble = humble || c["carid"] == "humbleracer";
        // An empty text means that the check found nothing wrong; otherwise the comparison prints
        // the complaint itself beside the car's id.
        EXPECT_EQ(devserver::checkCarRecord(c), "") << c["carid"];
        // Each part repeats its own key as its type: the record under "engine" must say "engine",
        // so two parts swapped in the seed are noticed.
        for (const char* part : {"body", "engine", "brakes", "axles"}) EXPECT_EQ(c[part]["type"], part);
        EXPECT_EQ(c["tires"].size(), 2u);
        for (const auto& t : c["tires"]) {
            EXPECT_EQ(t["type"], "tire");
            for (const char* k : {"bodypos", "b2radius", "accellerates", "brakes", "tireid", "friction", "density"})
                EXPECT_TRUE(t.contains(k)) << k;
        }
        for (const char* k : {"maxpower", "accpersecond", "enginebrake", "minheadstart", "maxheadstart"})
            EXPECT_TRUE(c["engine"].contains(k)) << k;
        for (const char* k : {"x", "y", "scale", "gfx", "anistart", "aniend"})
            EXPECT_TRUE(c["body"]["jet"].contains(k));
        EXPECT_NE(c["body"]["animationsteps"], 0);
    }
    EXPECT_TRUE(humble);

    auto tutorials = s.op(sid, "gettutorialrace");
    ASSERT_TRUE(tutorials.good());
    // Without this an empty list would pass, because the loop below would have nothing to check.
    ASSERT_GE(tutorials.body["tutorials"].size(), 1u);
    for (const auto& t : tutorials.body["tutorials"]) {
        for (const char* k : {"id", "order", "track", "outcome"}) EXPECT_TRUE(t.contains(k)) << k;
        EXPECT_FALSE(t["track"]["trackpartids"].empty());
    }
}

// Each computer track is made of catalogue parts and has a ghost entry. The
// tracks leave out the parts a newcomer's car loses in many races (the seed
// data's README says which and why); those stay for the players' own tracks.
TEST(ServerStartupData, ComputerTracksAreOfCataloguePartsAndHaveGhostEntries) {
    // The track ids come from the catalogue inside the running server, while the tracks themselves
    // are fetched through the operation a player uses. Both sides are thus compared without a list
    // of ids kept in the test.
    ServerHarness s("seedtracks");
    std::string sid = s.newPlayer();
    std::set<std::string> used;
    // Counts the ghosts with a recorded run. Short step lists are passed over without a failure,
    // so the minimum of three at the end keeps the replay checks from being skipped for every
    // track.
    int replayable = 0;
    for (const auto& p : s.game().catalogue().players()) {
        auto track = s.op(sid, "gettrack", json{{"id", p["track"]["_id"]}, {"ghostcount", 10}});
        ASSERT_TRUE(track.good());
        for (const char* k : {"_id", "isactive", "owner", "ownername", "ownerxp", "level", "bank", "maxbank",
                              "resourceperhour", "costnextsegment", "collectedts", "boostedfactor", "boosteduntil",
                              "leaderboardid", "ghostcars", "trackpartids", "excludedcarids"})
            EXPECT_TRUE(track.body.contains(k)) << k;
        // A set, so a part used by several tracks is looked up only once at the end.
        for (const auto& id : track.body["trackpartids"]) used.insert(id);
        // Fatal, because the next line takes element 0, which an empty array does not have.
        ASSERT_FALSE(track.body["ghostcars"].empty());
        const json& g = track.body["ghostcars"][0];
        for (const char* k : {"ghost", "mytime", "playerid", "playername", "createdTS"})
            EXPECT_TRUE(g.contains(k)) << k;
        EXPECT_NE(g["ghost"]["cbm"]["body"]["animationsteps"], 0);
        EXPECT_TRUE(g["ghost"]["steps"].is_array());
        // Recorded runs (the headless race's, in ghosts.json) replay: steps up to the finish.
        const json& steps = g["ghost"]["steps"];
        // More than 20 steps counts as a recorded run: a list of 20 is skipped, one of 21 is
        // checked.
        if (steps.size() > 20) {
            ++replayable;
            // The "s" of the last step has to be the ghost's finishing time, so a recording cut
            // off before the finish, or paired with another run's time, fails.
            EXPECT_DOUBLE_EQ(steps.back()["s"].get<double>(), g["mytime"].get<double>());
            // The client reads the ghost it would replay from this reply.
            RaceTrackGhostData ghost(g);
            EXPECT_TRUE(ghost.ghost() && ghost.ghost()->head()) << p["_id"];
        }
    }
    EXPECT_GE(replayable, 3);
    // part() gives a null pointer for an id the catalogue does not have, and that is what a track
    // with an unknown part would show here.
    for (const auto& id : used) EXPECT_NE(s.game().catalogue().part(id), nullptr) << id;
}

// Copies the good seed to a folder of its own and spoils a single value, so that the value changed
// is the only reason for the catalogue to refuse it.
TEST(ServerStartupData, ABrokenSeedStopsTheStartWithAMessage) {
    auto dir = servertest::freshDataDir("badseed");
    std::filesystem::create_directories(dir);
    for (const auto& e : std::filesystem::directory_iterator(KESTRUN_SERVER_SEED_DIR))
        std::filesystem::copy(e.path(), dir / e.path().filename());
    // The input stream is a temporary that closes at the end of this statement, before the same
    // file is opened again for writing.
    json cars = json::parse(std::ifstream(dir / "cars.json"));
    // Moves the first car's centre of mass to x = 40, outside its chassis; the rest of the record
    // stays as shipped.
    cars[0]["body"]["masscenter"] = json{{"x", 40}, {"y", 0}};
    // The output stream is a temporary too, so the text is flushed and the file closed before the
    // catalogue reads it.
    std::ofstream(dir / "cars.json") << cars.dump();
    try {
        // Loading happens in the constructor, which has to throw; reaching the next line means
        // that the bad value was taken.
        devserver::Catalogue cat(dir.string());
        FAIL() << "a mass centre outside the chassis was accepted";
    } catch (const std::runtime_error& e) {
        // Looking for the words in the message keeps another failure, such as a file that did not
        // get copied, from passing as the expected one.
        EXPECT_NE(std::string(e.what()).find("mass centre"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(dir);
}

// The generated parts (their shapes are checked with the client's generator)
// place only gadgets that the seed's item catalogue sells, inside the part.
TEST(ServerStartupData, DevelopmentPartsPlaceOnlyCatalogueItems) {
    // Reads the seed folder directly, without a server or a player.
    devserver::Catalogue cat(KESTRUN_SERVER_SEED_DIR);
    ASSERT_EQ(cat.trackParts().size(), 22u);
    for (const auto& part : cat.trackParts()) {
        const std::string id = part["id"].get<std::string>();
        // Compares addresses, not contents: the lookup must lead to this very element. If two
        // parts shared an id, the lookup could match only one of them and the other would fail.
        ASSERT_EQ(cat.part(id), &part) << id;
        const json& verts = part["verts"];
        // Must come before the division check, since 0 % 6 is 0 and an empty list would pass it.
        ASSERT_FALSE(verts.empty()) << id;
        EXPECT_EQ(verts.size() % 6, 0u) << id;
        // Six numbers make up one step along the part. A list of 60 numbers gives a length of 10,
        // so the highest indpos allowed below is 8.
        const int length = static_cast<int>(verts.size() / 6);
        for (const auto& g : part["gadgets"]) {
            EXPECT_NE(cat.item(g["tid"].get<std::string>()), nullptr) << id << " " << g["tid"];
            EXPECT_LE(g["indpos"].get<int>(), length - 2) << id;
        }
    }
    // Two fixed points for the generated gadgets: one part with many of them and one with none, so
    // a seed whose gadgets were all lost would not pass the loop unnoticed.
    EXPECT_EQ((*cat.part("part19"))["gadgets"].size(), 33u);
    EXPECT_TRUE((*cat.part("part22"))["gadgets"].empty());
}
