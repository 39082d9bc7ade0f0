// The client re-sends a failed request up to three times with the same idempotency
// key: a state change must happen once. Requests with new keys (or none) are new
// requests, however alike. A malformed body is refused and changes nothing.
#include <gtest/gtest.h>

#include <functional>

#include "ServerHarness.h"

using servertest::Answer;
using servertest::json;
using servertest::ServerHarness;

namespace {

// Everything about the player that a request could change.
json snapshot(ServerHarness& s, const std::string& sid) {
    // The car ids and the track id used below come from this reply, so it has to be fetched first.
    json me = s.op(sid, "get").body;
    json cars = json::array();
    for (const auto& id : me["cardbids"]) cars.push_back(s.op(sid, "getcar", json{{"id", id}}).body);
    json track = s.op(sid, "gettrack", json{{"id", me["racetrackid"]}, {"ghostcount", 10}}).body;
    // This field is left out of the comparison, so a difference in it alone does not count as a
    // change.
    track.erase("collectedts");
    json chat = s.op(sid, "getchatmessages", json{{"lang", "en"}, {"startts", 0}}).body;
    // Comparing two of these objects is a deep comparison, so one EXPECT_EQ covers player, cars,
    // track with ghosts, and chat.
    return json{{"me", me}, {"cars", cars}, {"track", track}, {"chat", chat}};
}

// The body is a function because some requests need ids that exist only once the player is logged
// in, such as a car or a drawn ticket. It is called once per case, and the result is reused for
// each re-send.
struct Resend {
    const char* op;
    std::function<json(ServerHarness&, const std::string&, const json&)> body;
};

}  // namespace

TEST(ServerResend, ARequestSentFourTimesIsAppliedOnce) {
    const Resend cases[] = {
        {"buyitem",
         [](auto&, auto&, auto&) {
             return json{{"itemid", "retry"}};
         }},
        {"buycar",
         [](auto&, auto&, auto&) {
             return json{{"id", "humbleracer"}};
         }},
        {"exchangetrackpart",
         [](auto&, auto&, auto&) {
             return json{{"partid", "part2"}, {"segmentindex", 0}};
         }},
        {"upgradecarpart",
         [](auto&, auto&, const json& me) {
             return json{{"cardbid", me["cardbids"][0]}, {"upgradepart", "engine"}};
         }},
        {"upgradetrack", [](auto&, auto&, auto&) { return json::object(); }},
        {"skiptrack", [](auto&, auto&, auto&) { return json::object(); }},
        {"sendchatmessage",
         [](auto&, auto&, auto&) {
             return json{{"message", "gg"}, {"lang", "en"}};
         }},
        {"addfriend",
         [](auto&, auto&, auto&) {
             return json{{"id", "cpu_frost"}};
         }},
        {"getticketforplayer",
         [](auto&, auto&, auto&) {
             return json{{"id", "track_cpu_rusty"}};
         }},
        {"finishrace",
         [](ServerHarness& s, const std::string& sid, const json& me) {
             json t = s.op(sid, "getrandomticket").body;
             return json{{"mytime", 42.5},
                         {"styles", {{"frontflips", 1}, {"collected", {{"gadgetcoinsmedium", 2}}}}},
                         {"ticketid", t["_id"]},
                         {"carid", me["cardbids"][0]}};
         }},
    };
    for (const auto& c : cases) {
        // Each operation gets its own server, so no case sees the effects of another. The session
        // has to outlive the clock jumps below, 33 seconds plus 23 hours, hence the lifetime of
        // three days.
        ServerHarness s(std::string("resend-") + c.op, true,
                        [](devserver::ServerConfig& cfg) { cfg.sessionLifetimeSec = 3 * 24 * 3600; });
        std::string sid = s.newPlayer();
        // This has to come before the operation under test, as several of the cases are purchases.
        ASSERT_TRUE(s.op(sid, "cheat").good());
        json me = s.op(sid, "get").body;
        json body = c.body(s, sid, me);
        // The key differs per operation but stays the same for all five sends of one case.
        const std::string key = std::string("0123456789abcdef0123456789") + c.op;
        Answer first = s.op(sid, c.op, body, key);
        ASSERT_TRUE(first.good()) << c.op << " " << first.body.dump();
        // Taken after the first send, so it includes the one permitted change; the re-sends must
        // add nothing to it.
        json once = snapshot(s, sid);
        for (int i = 0; i < 3; ++i) {
            s.game().advanceClock(11);  // after the client's time-out
            Answer again = s.op(sid, c.op, body, key);
            // The body must equal the first one, so an answer such as "already done" would fail
            // even if the state were right.
            EXPECT_EQ(again.body, first.body) << c.op;
        }
        EXPECT_EQ(snapshot(s, sid), once) << c.op;
        // A re-send may come much later: the stored reply is kept for a day.
        s.game().advanceClock(23 * 3600);
        // A fresh snapshot is needed because the clock jump may change the player by itself. Only
        // the difference across the re-send matters here.
        json later = snapshot(s, sid);
        EXPECT_EQ(s.op(sid, c.op, body, key).body, first.body) << c.op;
        EXPECT_EQ(snapshot(s, sid), later) << c.op;
    }
}

TEST(ServerResend, AGhostBatchSentAgainIsStoredOnce) {
    ServerHarness s("resend-ghost");
    std::string sid = s.newPlayer();
    json me = s.op(sid, "get").body;
    // A finished race is needed first: its reply supplies the ghost id and the track that the
    // batch belongs to.
    json fin = s.finishRandomRace(sid, me);
    json batch = json::array();
    for (int i = 0; i < 100; ++i)
        batch.push_back(json{{"b", {{"x", i}, {"y", 0}, {"r", 0}, {"rv", 0}}}, {"t", json::array()}, {"s", i * 0.25}});
    json body = {
        {"trackid", fin["updatedTrack"]["_id"]}, {"ghostid", fin["ghostid"]}, {"steps", batch}, {"final", false}};
    // Four sends under one key must store 100 steps, not 400.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(s.op(sid, "appendghost", body, "ghostbatch-key-0000000001").good());
    // An empty final batch, sent without the old key, completes the ghost and adds no steps. It is
    // needed because an unfinished ghost is not listed on the track.
    body["steps"] = json::array();
    body["final"] = true;
    ASSERT_TRUE(s.op(sid, "appendghost", body).good());
    json track = s.op(sid, "gettrack", json{{"id", fin["updatedTrack"]["_id"]}, {"ghostcount", 10}}).body;
    // Without this flag the test would pass when the ghost is missing, since the check in the loop
    // would never run.
    bool seen = false;
    for (const auto& g : track["ghostcars"])
        if (g["playerid"] == me["_id"]) {
            seen = true;
            EXPECT_EQ(g["ghost"]["steps"].size(), 100u);
        }
    EXPECT_TRUE(seen);
}

TEST(ServerResend, DistinctRequestsThatLookAlikeAreEachApplied) {
    ServerHarness s("resend-distinct");
    std::string sid = s.newPlayer();
    ASSERT_TRUE(s.op(sid, "cheat").good());
    // Without a key every request is applied; with new keys too.
    ASSERT_TRUE(s.op(sid, "buyitem", json{{"itemid", "retry"}}).good());
    ASSERT_TRUE(s.op(sid, "buyitem", json{{"itemid", "retry"}}).good());
    ASSERT_TRUE(s.op(sid, "buyitem", json{{"itemid", "retry"}}, "buy-key-00000000000000000003").good());
    json p = s.op(sid, "get").body;
    // One purchase per request, two without a key and one with, all collected in a single stack.
    // The consume checks below rely on this count.
    ASSERT_EQ(p["inventory"][0]["stack"], 3);
    // Two "consume" of the same item, back to back, each take one.
    EXPECT_EQ(s.op(sid, "consume", json{{"itemid", "retry"}}, "consume-key-000000000000001").body["success"], true);
    EXPECT_EQ(s.op(sid, "consume", json{{"itemid", "retry"}}, "consume-key-000000000000002").body["success"], true);
    // 3 bought minus 2 consumed leaves 1; treating the two alike requests as one would leave 2.
    EXPECT_EQ(s.op(sid, "get").body["inventory"][0]["stack"], 1);
    // Two videos watched back to back both count.
    json me = s.op(sid, "get").body;
    // Read before the views, as the starting point for the check after them.
    int left = me["possible_store_adviews"];
    json view = {{"id", me["_id"]}, {"context", "premium"}, {"clientversion", 3}};
    EXPECT_EQ(s.post("/watch", view, "watch-key-00000000000000001").body["counted"], true);
    EXPECT_EQ(s.post("/watch", view, "watch-key-00000000000000002").body["counted"], true);
    // The same key again is the same view.
    EXPECT_EQ(s.post("/watch", view, "watch-key-00000000000000002").body["counted"], true);
    // Three posts with two different keys use up two views. The repeated one was also answered as
    // counted, because it gets the reply of the view it repeats.
    EXPECT_EQ(s.op(sid, "get").body["possible_store_adviews"], left - 2);
    // Keys belong to their player: another player's identical key is a new request.
    std::string other = s.newPlayer();
    ASSERT_TRUE(s.op(other, "cheat").good());
    // The first player has already used this exact key. If keys were shared, the stored reply
    // would come back and this player's inventory would gain nothing.
    ASSERT_TRUE(s.op(other, "buyitem", json{{"itemid", "retry"}}, "buy-key-00000000000000000003").good());
    EXPECT_EQ(s.op(other, "get").body["inventory"][0]["stack"], 1);
    // A key that is no random text is refused.
    EXPECT_EQ(s.op(sid, "buyitem", json{{"itemid", "retry"}}, "short").status, 400);
}

TEST(ServerResend, MalformedBodiesAreRefusedAndChangeNothing) {
    ServerHarness s("badbodies");
    std::string sid = s.newPlayer();
    json me = s.op(sid, "get").body;
    // The finish cases below use this ticket and a car the player owns, so each of them is wrong
    // in just one field.
    json ticket = s.op(sid, "getrandomticket").body;
    std::string car = me["cardbids"][0];
    // The body is raw text because a JSON value could not hold input that does not parse, such as
    // "{not json".
    struct Bad {
        const char* op;
        std::string body;
    };
    // The cases mix wrong types, a body that is no object, text that does not parse, values out of
    // range, empty strings, and ids the player does not own.
    const Bad cases[] = {
        {"buycar", R"({"id":5})"},
        {"buycar", "[1,2]"},
        {"buycar", "{not json"},
        {"buyitem", R"({"itemid":"../../etc"})"},
        {"exchangetrackpart", R"({"partid":"part1","segmentindex":"first"})"},
        {"exchangetrackpart", R"({"partid":"part1","segmentindex":-1})"},
        {"upgradecarpart", json{{"cardbid", car}, {"upgradepart", nullptr}}.dump()},
        {"upgradecarpart", R"({"cardbid":"someoneelse","upgradepart":"engine"})"},
        {"finishrace",
         json{{"mytime", -3}, {"styles", json::object()}, {"ticketid", ticket["_id"]}, {"carid", car}}.dump()},
        {"finishrace", json{{"mytime", 30}, {"styles", "lots"}, {"ticketid", ticket["_id"]}, {"carid", car}}.dump()},
        {"finishrace", json{{"mytime", 30},
                            {"styles", {{"collected", {{"gadgetcoinsmedium", "many"}}}}},
                            {"ticketid", ticket["_id"]},
                            {"carid", car}}
                           .dump()},
        {"finishrace",
         json{{"mytime", 30}, {"styles", json::object()}, {"ticketid", ticket["_id"]}, {"carid", "nope"}}.dump()},
        {"name", R"({"name":"ab"})"},
        {"name", R"({"name":["Speedy"]})"},
        {"sendchatmessage", R"({"message":"","lang":"en"})"},
        {"sendchatmessage", R"({"message":"hi","lang":7})"},
        {"appendghost", R"({"trackid":"t","ghostid":"g","steps":"x","final":true})"},
        {"setgameservice", R"({"id":5,"name":"Mock"})"},
        {"hurrymaintenance", json{{"id", car}, {"premium", "yes"}}.dump()},
        {"claimquest", R"({"questid":""})"},
        {"addfriend", R"({"id":{"$ne":null}})"},
        {"getcar", R"({"id":"a b"})"},
        {"set", R"({"lang":"en","pushtoken":42})"},
    };
    // Taken after the ticket was drawn, so that the draw does not show up as a change.
    json before = snapshot(s, sid);
    for (const auto& c : cases) {
        // The text is posted as it stands, to the path made of the session id and the operation.
        Answer a = s.postText("/player/" + sid + "/" + c.op, c.body);
        EXPECT_GE(a.status, 400) << c.op << " " << c.body;
        // A status of 500 or more would mean that the bad input led to a server error instead of
        // being refused.
        EXPECT_LT(a.status, 500) << c.op << " " << c.body;
        EXPECT_FALSE(a.good()) << c.op << " " << c.body;
    }
    // One comparison serves all cases, so a failure here tells that some body changed the state,
    // but not which one.
    EXPECT_EQ(snapshot(s, sid), before);
}
