// Tickets, finishes, ghosts and race tutorials.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "ServerHarness.h"

using servertest::json;
using servertest::ServerHarness;

namespace {

// Only x varies: pose(4) has y -2, while r and rv stay fixed.
json pose(double x) { return json{{"x", x}, {"y", -x / 2}, {"r", 0.1}, {"rv", 0.0}}; }

// Covers indices from to from + count - 1, so consecutive batches join without a gap: steps(0,
// 100) ends at s 24.75 and steps(100, 100) starts at 25.0. The t pair holds the poses one index
// before and after, so step 0 refers to x -1. A count of 0 gives an empty array.
json steps(int from, int count) {
    json list = json::array();
    for (int i = from; i < from + count; ++i)
        list.push_back(json{{"b", pose(i)}, {"t", json::array({pose(i - 1), pose(i + 1)})}, {"s", i * 0.25}});
    return list;
}

// The finish test works out its expected loot of 85 from these numbers, so changing one here means
// changing the sum there. The 0.2 air time and the empty landings have no term in that sum.
json styles() {
    return json{{"frontflips", 2},           {"backflips", 1},         {"airtime", {0.2, 1.5}},
                {"landings", json::array()}, {"resourcebuildings", 1}, {"collected", {{"gadgetcoinssmall", 4}}}};
}

// The player is a snapshot that nothing refreshes after a race. Tests use it as the state before
// the finish, so current values need a new "get".
struct Race {
    std::string sid;
    json player;
    json ticket;
};

// The player is read before the ticket is asked for, which lets the first test check that the
// ticket was already assigned to the player by then.
Race startRace(ServerHarness& s) {
    Race r;
    r.sid = s.newPlayer();
    r.player = s.op(r.sid, "get").body;
    r.ticket = s.op(r.sid, "getrandomticket").body;
    return r;
}

// Styles and car are the same on each call, so runs on one ticket differ in their time alone. A
// refused finish is recorded as a failure but does not stop the caller, since a fatal assertion
// cannot be used in a function that returns a value; the body is returned either way.
json finish(ServerHarness& s, const Race& r, double time) {
    auto a = s.op(
        r.sid, "finishrace",
        json{
            {"mytime", time}, {"styles", styles()}, {"ticketid", r.ticket["_id"]}, {"carid", r.player["cardbids"][0]}});
    EXPECT_TRUE(a.good()) << a.body.dump();
    return a.body;
}

}  // namespace

TEST(ServerRace, TheRandomTicketStaysUntilRacedAndBelongsToItsPlayer) {
    ServerHarness s("ticket");
    Race r = startRace(s);
    EXPECT_EQ(r.ticket["_id"], r.player["randomticketid"]);
    // This checks that the keys exist, not what they hold; a null value would pass.
    for (const char* k : {"_id", "track", "outcome", "adBonusOption", "boost"}) EXPECT_TRUE(r.ticket.contains(k)) << k;
    EXPECT_NE(r.ticket["track"]["owner"], r.player["_id"]);
    // Asking again before the race must give the same ticket, not a new draw.
    EXPECT_EQ(s.op(r.sid, "getrandomticket").body["_id"], r.ticket["_id"]);
    EXPECT_EQ(s.op(r.sid, "getticketdata", json{{"id", r.ticket["_id"]}}).body["_id"], r.ticket["_id"]);
    std::string other = s.newPlayer();
    // The owner has just read this same id with success, so the 404 depends on who asks.
    EXPECT_EQ(s.op(other, "getticketdata", json{{"id", r.ticket["_id"]}}).status, 404);
}

TEST(ServerRace, FinishPaysTheOutcomeAndTheRunAndDrawsTheNextTicket) {
    ServerHarness s("finish");
    Race r = startRace(s);
    // Taken from the snapshot before the finish; both balance checks below build on it.
    double before = r.player["resources"]["currencyA"];
    double outcome = r.ticket["outcome"]["currencyA"];
    json reply = finish(s, r, 40.0);
    const json& loot = reply["loot"];
    for (const char* k : {"targetLoot", "targetBonus", "collectedLoot", "adBonus", "timediff", "itemwon", "rating"})
        EXPECT_TRUE(loot.contains(k)) << k;
    // The outcome announced on the ticket is paid unchanged as targetLoot; what the run itself
    // earned is listed apart from it.
    EXPECT_EQ(loot["targetLoot"]["currencyA"], outcome);
    // 3 flips x 10, air time 1.5 s -> table entry 2 (10), 4 small coins x 5, one building 25.
    EXPECT_EQ(loot["collectedLoot"]["currencyA"], 30 + 10 + 20 + 25);
    // Bonus amounts are taken from the reply and not fixed here, so the check is that the balance
    // grows by exactly the sum of the four reported parts.
    double paid = loot["targetLoot"]["currencyA"].get<double>() + loot["targetBonus"]["currencyA"].get<double>() +
                  loot["collectedLoot"]["currencyA"].get<double>() + loot["adBonus"]["currencyA"].get<double>();
    EXPECT_EQ(reply["player"]["resources"]["currencyA"].get<double>(), before + paid);
    EXPECT_GE(loot["rating"].get<int>(), 1);
    // The upper limit of the rating is the number of parts in the track, so it differs from ticket
    // to ticket.
    EXPECT_LE(loot["rating"].get<int>(), static_cast<int>(r.ticket["track"]["trackpartids"].size()));
    // The finish itself replaces the ticket; no separate request is needed to move on.
    EXPECT_NE(reply["player"]["randomticketid"], r.ticket["_id"]);
    EXPECT_TRUE(reply.contains("updatedTrack"));
    EXPECT_EQ(reply["car"]["id"], r.player["cardbids"][0]);
    EXPECT_TRUE(reply.contains("ghostid"));
    // Read back with a separate request, so the payment has to be in the player's state and not
    // just in the finish reply.
    EXPECT_EQ(s.op(r.sid, "get").body["resources"]["currencyA"].get<double>(), before + paid);
}

TEST(ServerRace, AGhostArrivesInOrderedBatchesAndShowsOnceFinal) {
    ServerHarness s("ghost");
    Race r = startRace(s);
    json reply = finish(s, r, 35.0);
    std::string ghostId = reply["ghostid"];
    std::string trackId = reply["updatedTrack"]["_id"];
    // The client sends each batch with its own idempotency key, and a re-send with the same.
    auto batch = [&](int from, int count, bool final) {
        // The key is derived from the first index: batch(100, ...) sends "ghost-batch-key-100100".
        // Calling it twice with the same start is therefore a re-send, and a different start is a
        // new request.
        return s.op(r.sid, "appendghost",
                    json{{"trackid", trackId}, {"ghostid", ghostId}, {"steps", steps(from, count)}, {"final", final}},
                    "ghost-batch-key-" + std::to_string(100000 + from));
    };
    // Returns -1 when the player has no ghost on the track, which keeps that case apart from a
    // ghost that is listed with 0 steps.
    auto countMine = [&]() {
        json t = s.op(r.sid, "gettrack", json{{"id", trackId}, {"ghostcount", 10}}).body;
        for (const auto& g : t["ghostcars"])
            if (g["playerid"] == r.player["_id"]) return static_cast<int>(g["ghost"]["steps"].size());
        return -1;
    };
    ASSERT_TRUE(batch(0, 100, false).good());
    EXPECT_EQ(countMine(), -1);  // not shown while incomplete
    ASSERT_TRUE(batch(100, 100, false).good());
    ASSERT_TRUE(batch(100, 100, false).good());  // the client's re-send of the same batch
    // The final flag arrives with the last steps and makes the ghost visible, with 100 + 100 + 50
    // = 250 steps. Had the repeated batch been appended, there would be 350.
    ASSERT_TRUE(batch(200, 50, true).good());
    EXPECT_EQ(countMine(), 250);
    json t = s.op(r.sid, "gettrack", json{{"id", trackId}, {"ghostcount", 10}}).body;
    // If no entry matched, this loop would check nothing; the count of 250 above is what shows
    // that the entry exists.
    for (const auto& g : t["ghostcars"])
        if (g["playerid"] == r.player["_id"]) {
            // Step 120 is the 21st of the second batch and carries s = 120 * 0.25 = 30.0, so this
            // also proves that the batches were joined in order.
            EXPECT_EQ(g["ghost"]["steps"][120]["s"], 30.0);
            EXPECT_NE(g["ghost"]["cbm"]["body"]["animationsteps"], 0);
            EXPECT_EQ(g["mytime"], 35.0);
        }
    EXPECT_EQ(t["mytime"], 35.0);  // the asking player's best time here
    // A late batch after the final one changes nothing.
    EXPECT_TRUE(batch(250, 10, true).good());
    // The late batch is answered as a success, yet its ten steps are dropped; appending them would
    // give 260.
    EXPECT_EQ(countMine(), 250);
    // Another player cannot write into this ghost.
    std::string other = s.newPlayer();
    EXPECT_EQ(s.op(other, "appendghost",
                   json{{"trackid", trackId}, {"ghostid", ghostId}, {"steps", steps(0, 1)}, {"final", true}})
                  .status,
              404);
}

TEST(ServerRace, ASlowerRunThanTheOwnBestIsNoGhost) {
    ServerHarness s("slower");
    Race r = startRace(s);
    // This run sets the best time of 30.0 that the second run is measured against.
    json first = finish(s, r, 30.0);
    std::string trackId = first["updatedTrack"]["_id"];
    ASSERT_TRUE(
        s.op(r.sid, "appendghost",
             json{{"trackid", trackId}, {"ghostid", first["ghostid"]}, {"steps", steps(0, 10)}, {"final", true}})
            .good());
    // Race the same track again on a ticket for it.
    json ticket = s.op(r.sid, "getticketforplayer", json{{"id", trackId}}).body;
    // Sent directly because finish() would use the ticket kept in r, which has already been raced.
    auto a = s.op(
        r.sid, "finishrace",
        json{{"mytime", 45.0}, {"styles", styles()}, {"ticketid", ticket["_id"]}, {"carid", r.player["cardbids"][0]}});
    ASSERT_TRUE(a.good());
    // Without a ghostid the client has nothing to append steps to, so the ghost of the faster run
    // stays.
    EXPECT_FALSE(a.body.contains("ghostid"));
    EXPECT_EQ(a.body["loot"]["besttime"], 30.0);
    // The difference is the new time minus the best, 45 - 30 = 15, so a slower run gives a
    // positive value.
    EXPECT_EQ(a.body["loot"]["timediff"], 15.0);
}

TEST(ServerRace, AdBonusNeedsARecordedViewAndDoublesTheRun) {
    ServerHarness s("adbonus");
    Race r = startRace(s);
    // Without a view the report changes nothing.
    EXPECT_TRUE(s.op(r.sid, "watchedadafterrace", json{{"ticketid", r.ticket["_id"]}}).good());
    // This endpoint takes no session in its path; the player is named by the id in the body. The
    // view has to be recorded before the report below can count.
    auto w = s.post("/watch", json{{"id", r.player["_id"]}, {"context", "race"}, {"clientversion", 3}});
    ASSERT_TRUE(w.good());
    EXPECT_TRUE(w.body["counted"].get<bool>());
    // The counter is compared with the snapshot from before the view, so exactly one view must
    // have been used up.
    EXPECT_EQ(s.op(r.sid, "get").body["possible_doubleloot_adviews"],
              r.player["possible_doubleloot_adviews"].get<int>() - 1);
    // Identical requests inside the re-send window count once, so the real report comes later.
    s.game().advanceClock(10);
    ASSERT_TRUE(s.op(r.sid, "watchedadafterrace", json{{"ticketid", r.ticket["_id"]}}).good());
    // The finish comes after the accepted report, because the bonus is part of the loot that the
    // finish pays.
    json reply = finish(s, r, 40.0);
    const json& loot = reply["loot"];
    // The bonus equals targetLoot plus collectedLoot; targetBonus is left out. With the fixed
    // styles that is the ticket's outcome + 85.
    EXPECT_EQ(loot["adBonus"]["currencyA"].get<double>(),
              loot["targetLoot"]["currencyA"].get<double>() + loot["collectedLoot"]["currencyA"].get<double>());
}

TEST(ServerRace, WatchCountsOnlyForLoggedInPlayers) {
    ServerHarness s("watch");
    // Nobody has logged in as this id here. The request still succeeds, and only the counted field
    // tells that the view was ignored.
    auto a = s.post("/watch", json{{"id", "cpu_rusty"}, {"context", "premium"}});
    ASSERT_TRUE(a.good());
    EXPECT_FALSE(a.body["counted"].get<bool>());
    // An unknown context is refused as a bad request, unlike a known context whose view is merely
    // not counted.
    EXPECT_EQ(s.post("/watch", json{{"id", "cpu_rusty"}, {"context", "jackpot"}}).status, 400);
}

TEST(ServerRace, TutorialRacesPayOnceAndFinishedIdsAreKept) {
    ServerHarness s("tutorial");
    std::string sid = s.newPlayer();
    json tutorials = s.op(sid, "gettutorialrace").body["tutorials"];
    std::string id = tutorials[0]["id"];
    double outcome = tutorials[0]["outcome"]["currencyA"];
    double before = s.op(sid, "get").body["resources"]["currencyA"];
    // Empty styles keep the run from earning anything of its own, so the later balance check can
    // expect the outcome alone.
    auto first = s.op(sid, "finishtutorial", json{{"ticketid", id}, {"mytime", 30.0}, {"styles", json::object()}});
    ASSERT_TRUE(first.good());
    EXPECT_EQ(first.body["loot"]["targetLoot"]["currencyA"], outcome);
    EXPECT_EQ(first.body["player"]["finishedtutorialids"], json::array({id}));
    EXPECT_FALSE(first.body.contains("ghostid"));
    // Again later (past the re-send window): no second payment.
    s.game().advanceClock(60);
    auto again = s.op(sid, "finishtutorial", json{{"ticketid", id}, {"mytime", 30.0}, {"styles", json::object()}});
    ASSERT_TRUE(again.good());
    EXPECT_EQ(again.body["loot"]["targetLoot"]["currencyA"], 0);
    // After two successful finishes the balance holds one outcome: the repeat is answered normally
    // but pays 0.
    EXPECT_EQ(again.body["player"]["resources"]["currencyA"].get<double>(), before + outcome);
    ASSERT_TRUE(s.op(sid, "finishtutorialid", json{{"id", "startrace"}}).good());
    // An id reported without a race is added behind the raced one, and the repeated finish above
    // has not listed its id twice.
    EXPECT_EQ(s.op(sid, "get").body["finishedtutorialids"], json::array({id, "startrace"}));
}

TEST(ServerRace, CarForTicketTestCarAndConsume) {
    ServerHarness s("carticket");
    Race r = startRace(s);
    auto a = s.op(r.sid, "setcarforticket",
                  json{{"ticketid", r.ticket["_id"]}, {"dbid", r.player["cardbids"][0]}, {"items", json::array()}});
    ASSERT_TRUE(a.good());
    EXPECT_EQ(a.body["carmodel"]["id"], r.player["cardbids"][0]);
    EXPECT_TRUE(a.body["items"].is_array());
    auto test = s.op(r.sid, "settestcar", json{{"carid", "rocket"}});
    ASSERT_TRUE(test.good());
    EXPECT_EQ(test.body["carmodel"]["carid"], "rocket");
    // With none in stock, the refusal is read from the success field of the reply.
    EXPECT_FALSE(s.op(r.sid, "consume", json{{"itemid", "retry"}}).body["success"].get<bool>());
    ASSERT_TRUE(s.op(r.sid, "buyitem", json{{"itemid", "retry"}}).good());
    EXPECT_TRUE(s.op(r.sid, "consume", json{{"itemid", "retry"}}).body["success"].get<bool>());
    // Using the last one removes the inventory entry altogether; it does not stay behind with a
    // stack of 0.
    EXPECT_TRUE(s.op(r.sid, "get").body["inventory"].empty());
}

TEST(ServerRace, LateResendOfAFinishReturnsTheSameLootAndPaysNothing) {
    ServerHarness s("latefinish");
    Race r = startRace(s);
    json first = finish(s, r, 40.0);
    s.game().advanceClock(60);  // well past the re-send window
    // The same ticket id goes out again, and finish() passes no idempotency key. The repeat must
    // be recognised without one.
    json again = finish(s, r, 40.0);
    EXPECT_EQ(again["loot"], first["loot"]);
    EXPECT_EQ(again["player"]["resources"], first["player"]["resources"]);
    EXPECT_EQ(again["ghostid"], first["ghostid"]);
}

TEST(ServerRace, ATestCarIsAnsweredWhereverTheClientAsksForItButRacesForNothing) {
    ServerHarness s("testcar");
    Race r = startRace(s);
    json reply = s.op(r.sid, "settestcar", json{{"carid", "dunebuggy"}}).body;
    // The test car gets an id of its own, distinct from the carid that names the model; the
    // requests below refer to it by this id.
    std::string id = reply["carmodel"]["id"];
    EXPECT_EQ(reply["carmodel"]["carid"], "dunebuggy");
    // Giving up or timing out reloads the raced car by its id.
    auto car = s.op(r.sid, "getcar", json{{"id", id}});
    ASSERT_TRUE(car.good()) << car.body.dump();
    EXPECT_EQ(car.body["carid"], "dunebuggy");
    EXPECT_EQ(car.body["id"], id);
    auto chosen =
        s.op(r.sid, "setcarforticket", json{{"ticketid", r.ticket["_id"]}, {"dbid", id}, {"items", json::array()}});
    ASSERT_TRUE(chosen.good()) << chosen.body.dump();
    EXPECT_EQ(chosen.body["carmodel"]["id"], id);
    // Unknown cars stay unknown; a test car earns nothing.
    EXPECT_EQ(s.op(r.sid, "getcar", json{{"id", "test_nosuchcar"}}).status, 404);
    // Sent directly, since finish() would race the player's own car and expect success.
    auto fin = s.op(r.sid, "finishrace",
                    json{{"mytime", 40.0}, {"styles", styles()}, {"ticketid", r.ticket["_id"]}, {"carid", id}});
    EXPECT_EQ(fin.status, 400);
    // The whole resources object is compared, so a change in any currency would show.
    EXPECT_EQ(s.op(r.sid, "get").body["resources"], r.player["resources"]);
}

// A newcomer is dealt tracks within reach: none of their parts more than two
// levels above the player's (the seed's gravity walls and bulbs come later),
// also after skipping.
TEST(ServerRace, ANewcomersTicketsAreOnTracksWithinReach) {
    ServerHarness s("reach");
    const std::string sid = s.newPlayer();
    std::map<std::string, int> partLevel;
    // Builds a lookup from part id to the level it becomes available at; a part without a level
    // counts as 0.
    for (const auto& p : s.op(sid, "getavailabletrackparts").body.value("partlist", json::array()))
        partLevel[p.value("id", "")] = p.value("availableatlevel", 0);
    ASSERT_FALSE(partLevel.empty());
    // The default of -1 makes a missing level fail the next assertion instead of passing as level
    // 0.
    const int level = s.op(sid, "get").body.value("level", -1);
    ASSERT_GE(level, 0);
    ASSERT_LT(level, 3);
    // The limit comes from the catalogue, with 2 as the fallback. For a player at level 1 and a
    // reach of 2, a part of level 3 is still allowed and one of level 4 is not.
    const int reach = s.game().catalogue().economy().value("ticketlevelreach", 2);
    json ticket = s.op(sid, "getrandomticket").body;
    for (int draw = 0; draw < 4; ++draw) {
        ASSERT_TRUE(ticket.contains("track")) << ticket.dump();
        // A track demands as much as its highest part. A part missing from the lookup makes at()
        // throw, which fails the test.
        int demand = 0;
        for (const auto& id : ticket["track"]["trackpartids"])
            demand = std::max(demand, partLevel.at(id.get<std::string>()));
        EXPECT_LE(demand, level + reach) << "draw " << draw << ": " << ticket["track"]["trackpartids"].dump();
        // Skipping answers with the next ticket, so the loop checks the first ticket and three
        // skipped-to ones.
        ticket = s.op(sid, "skiptrack").body;
    }
}

// The drone's chance is rolled by the game at a race's start; the finish
// never hands the drone out as an item won (forty runs: one in ten would
// have won it about four times).
TEST(ServerRace, TheFightDronesChanceIsNoPrizeOfTheFinish) {
    ServerHarness s("dronechance");
    Race r = startRace(s);
    ASSERT_TRUE(s.op(r.sid, "cheat").good());  // premium for hurrying the mechanic every ten races
    int races = 0;
    for (; races < 40; ++races) {
        // Runs before races 10, 20 and 30, but not before the first, when the car has not been
        // raced yet.
        if (races % 10 == 0 && races > 0) {
            ASSERT_TRUE(
                s.op(r.sid, "hurrymaintenance", json{{"id", r.player["cardbids"][0]}, {"premium", true}}).good());
        }
        // Each finish uses up its ticket, so the one in r has to be replaced before finish() reads
        // it again.
        r.ticket = s.op(r.sid, "getrandomticket").body;
        const json reply = finish(s, r, 40.0 + races);
        ASSERT_TRUE(reply.contains("loot"));
        EXPECT_NE(reply["loot"].value("itemwon", ""), "fightdrone") << "after " << races << " races";
        // The inventory is searched as well, which catches a drone handed out without being
        // reported as won. Entries are matched by tid, or by id where there is no tid.
        for (const auto& item : reply["player"]["inventory"])
            EXPECT_NE(item.value("tid", item.value("id", "")), "fightdrone");
    }
    EXPECT_EQ(races, 40);
}
