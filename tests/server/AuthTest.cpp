// Reachability, registration, log-in and sessions over loopback.
#include <gtest/gtest.h>

#include "ServerHarness.h"

using servertest::json;
using servertest::ServerHarness;

// Both sides of the comparison come from the same server: the timestamp in the reply, and its own
// clock read just after the reply arrived. The five seconds of leeway cover the time between the
// two readings.
TEST(ServerAuth, PingAnswersServerSecondsOnGetAndIgnoresABody) {
    ServerHarness s("ping");
    auto a = s.get("/ping");
    ASSERT_EQ(a.status, 200);
    ASSERT_TRUE(a.body["ts"].is_number());
    EXPECT_NEAR(a.body["ts"].get<double>(), s.game().now(), 5.0);
}

// The password sent with the registration is not the one the player logs in with. The reply
// carries a new one of at least 30 characters, and only that string is passed to the log-ins
// below.
TEST(ServerAuth, RegisterThenLoginGivesAUrlSafeSession) {
    ServerHarness s("login");
    auto reg = s.post("/auth/register", json{{"password", "muvo"}, {"clientversion", 3}});
    ASSERT_TRUE(reg.good());
    std::string pw = reg.body["password"];
    EXPECT_GE(pw.size(), 30u);
    auto login = s.post("/auth/login", json{{"password", pw}, {"clientversion", 3}});
    ASSERT_TRUE(login.good());
    std::string sid = login.body["sessionid"];
    EXPECT_GE(sid.size(), 40u);
    // The session id becomes a part of the path in calls such as /player/<session>/get, so it may
    // hold only characters that need no escaping there. The cast matters because isalnum is
    // undefined for a negative char.
    for (char c : sid) EXPECT_TRUE(isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') << sid;
    // Two log-ins give two different sessions, both usable.
    std::string sid2 = s.post("/auth/login", json{{"password", pw}}).body.value("sessionid", "");
    EXPECT_NE(sid, sid2);
    // Both sessions are used only after the second log-in, so a log-in that ended the player's
    // earlier session would fail here.
    EXPECT_TRUE(s.op(sid, "get").good());
    EXPECT_TRUE(s.op(sid2, "get").good());
}

TEST(ServerAuth, RefusalsAreErrorRecords) {
    ServerHarness s("refuse");
    std::string sid = s.newPlayer();
    struct Case {
        const char* path;
        std::string body;
        int status;
    };
    std::string pw = s.lastPassword;
    // Everything up to and including the first dot is kept and the rest replaced: "ab.cd" becomes
    // "ab.notthesecret". The log-in then has to fail on the part after the dot, not on an unknown
    // first part.
    std::string wrongSecret = pw.substr(0, pw.find('.') + 1) + "notthesecret";
    // The status tells the kinds of refusal apart: 403 for a wrong registration word, 400 for a
    // body that is no JSON or has a missing or mistyped password, 401 for a password or session
    // that matches nobody, 404 for an unknown path.
    const Case cases[] = {
        {"/auth/register", R"({"password":"nope"})", 403},
        {"/auth/register", R"({"clientversion":3})", 400},
        {"/auth/register", "not json", 400},
        {"/auth/login", json{{"password", wrongSecret}}.dump(), 401},
        {"/auth/login", R"({"password":"nodot"})", 401},
        {"/auth/login", R"({"password":12})", 400},
        {"/player/nosuchsession/get", "{}", 401},
        {"/player/x/get", "{}", 401},
        {"/nowhere", "{}", 404},
    };
    for (const auto& c : cases) {
        // The body goes out as raw text, since one of the cases is not JSON at all.
        auto a = s.postText(c.path, c.body);
        EXPECT_EQ(a.status, c.status) << c.path << " " << c.body;
        EXPECT_FALSE(a.good()) << c.path;
        EXPECT_TRUE(a.body.contains("msg") && a.body.contains("service") && a.body.contains("type")) << c.path;
    }
    // With a valid session an unknown operation is a 404; the unknown sessions above get 401 even
    // though their operation exists.
    auto unknownOp = s.op(sid, "nosuchop");
    EXPECT_EQ(unknownOp.status, 404);
}

TEST(ServerAuth, SessionsExpireWhenIdleAndLoginStillWorks) {
    ServerHarness s("expiry");
    std::string sid = s.newPlayer();
    ASSERT_TRUE(s.op(sid, "get").good());
    // The server's clock is moved ten seconds past the session lifetime, so the test does not have
    // to wait. The successful call just before shows that the session worked until then, and the
    // password outlives it.
    s.game().advanceClock(s.game().config().sessionLifetimeSec + 10);
    auto a = s.op(sid, "get");
    EXPECT_EQ(a.status, 401);
    std::string again = s.post("/auth/login", json{{"password", s.lastPassword}}).body.value("sessionid", "");
    EXPECT_TRUE(s.op(again, "get").good());
}

TEST(ServerAuth, NewPlayerHasCarTrackTicketQuestsAndAdViews) {
    ServerHarness s("newplayer");
    std::string sid = s.newPlayer();
    json p = s.op(sid, "get").body;
    // The reply is not const, so reading a missing key with [] yields null and fails the type
    // check instead of being undefined. It also inserts that key, so a key tested with contains()
    // further down must not be read this way first.
    for (const char* k : {"_id", "playername", "racetrackid", "randomticketid", "nextticketid"})
        EXPECT_TRUE(p[k].is_string()) << k;
    EXPECT_FALSE(p["randomticketid"].get<std::string>().empty());
    EXPECT_GE(p["level"].get<int>(), 1);
    ASSERT_EQ(p["cardbids"].size(), 1u);
    for (const char* k :
         {"openQuests", "unclaimedQuests", "finishedtutorialids", "friends", "inventory", "playersraces"})
        EXPECT_TRUE(p[k].is_array()) << k;
    ASSERT_FALSE(p["openQuests"].empty());
    const json& q = p["openQuests"][0];
    // The key "level " is looked up with its trailing space; trimming it here would test for a
    // different key.
    for (const char* k : {"id", "level ", "finishamount", "currentamount", "eventtype", "reward"})
        EXPECT_TRUE(q.contains(k)) << k;
    for (const char* k : {"currencyA", "currencyB", "premium"}) EXPECT_TRUE(p["resources"][k].is_number());
    for (const char* k : {"firstPlaces", "secondPlaces", "thirdPlaces", "distancedriven", "tracklength", "tracklikes",
                          "cars", "totalairtime", "totalflips"})
        EXPECT_TRUE(p["statistics"][k].is_number()) << k;
    // Only the presence of these keys is checked, so null would pass as well.
    for (const char* k : {"namechanged", "next_adview_refresh", "possible_store_adviews",
                          "possible_hurrymechanic_adviews", "possible_doubleloot_adviews", "stars"})
        EXPECT_TRUE(p.contains(k)) << k;
    // Server-only bookkeeping never reaches the client.
    for (const char* k : {"xp", "pushtoken", "friendids", "questcursor", "lang"}) EXPECT_FALSE(p.contains(k)) << k;
    // The ids in the player record have to lead to real records: the car is fetched by the
    // player's single car id, the track by the player's track id, and the track must name this
    // player as its owner.
    auto car = s.op(sid, "getcar", json{{"id", p["cardbids"][0]}});
    ASSERT_TRUE(car.good());
    EXPECT_EQ(car.body["id"], p["cardbids"][0]);
    auto track = s.op(sid, "gettrack", json{{"id", p["racetrackid"]}, {"ghostcount", 10}});
    ASSERT_TRUE(track.good());
    EXPECT_EQ(track.body["owner"], p["_id"]);
    EXPECT_EQ(track.body["ownername"], p["playername"]);
}

TEST(ServerAuth, EveryOperationOfTheClientIsServed) {
    ServerHarness s("ops");
    const char* ops[] = {"get",
                         "getplayer",
                         "findplayer",
                         "name",
                         "set",
                         "setgameservice",
                         "restorewithgameservice",
                         "disconnectplayer",
                         "cheat",
                         "addfriend",
                         "removefriend",
                         "claimquest",
                         "getcar",
                         "getavailableitems",
                         "getrules",
                         "getalltracktypes",
                         "getavailabletrackparts",
                         "gettrack",
                         "getavailablecars",
                         "getrandomticket",
                         "getticketdata",
                         "getticketforplayer",
                         "setcarforticket",
                         "settestcar",
                         "gettutorialrace",
                         "finishrace",
                         "finishtutorial",
                         "finishtutorialid",
                         "watchedadafterrace",
                         "consume",
                         "appendghost",
                         "collecttrackmoney",
                         "upgradetrack",
                         "exchangetrackpart",
                         "buycar",
                         "upgradecarpart",
                         "buyitem",
                         "skiptrack",
                         "hurrymaintenance",
                         "getadreward",
                         "getchatmessages",
                         "sendchatmessage"};
    // This only asks whether a handler is registered and runs nothing, so operations that need a
    // body can be listed too.
    for (const char* op : ops) EXPECT_TRUE(s.game().hasOp(op)) << op;
    // The ones without body keys answer a good reply straight away.
    std::string sid = s.newPlayer();
    // The calls run in this order on one player and one session, so each meets the state the
    // earlier ones left. The session must still be accepted after "disconnectplayer", which comes
    // second.
    for (const char* op : {"get", "disconnectplayer", "cheat", "getavailableitems", "getrules", "getalltracktypes",
                           "getavailabletrackparts", "getavailablecars", "getrandomticket", "gettutorialrace",
                           "collecttrackmoney", "upgradetrack", "skiptrack", "getadreward"})
        EXPECT_TRUE(s.op(sid, op).good()) << op;
}
