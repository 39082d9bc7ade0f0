// Bodies a hostile client on the same machine could send: each is refused with 400,
// changes nothing, and the server keeps answering.
#include <gtest/gtest.h>

#include "RawConnection.h"
#include "ServerHarness.h"

using servertest::Answer;
using servertest::json;
using servertest::RawConnection;
using servertest::ServerHarness;

namespace {

json playerState(ServerHarness& s, const std::string& sid) {
    json me = s.op(sid, "get").body;
    json track = s.op(sid, "gettrack", json{{"id", me["racetrackid"]}}).body;
    track.erase("collectedts");
    return json{{"me", me}, {"track", track}};
}

std::string nested(const std::string& head, int depth, const std::string& tail) {
    return head + std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']') +
           tail;
}

}  // namespace

TEST(ServerHostileBodies, AreRefusedWithoutChangingAnything) {
    ServerHarness s("hostile");
    std::string sid = s.newPlayer();
    json me = s.op(sid, "get").body;
    std::string ticket = s.op(sid, "getrandomticket").body["_id"];
    std::string car = me["cardbids"][0];
    const std::string p = "/player/" + sid + "/";
    struct Bad {
        std::string path;
        std::string body;
    };
    const Bad cases[] = {
        // Nesting far deeper than any real body, before and inside an operation.
        {"/auth/login", nested(R"({"password":)", 100000, "}")},
        {"/auth/register", nested(R"({"password":)", 50000, "}")},
        {p + "buyitem", nested(R"({"itemid":"retry","x":)", 100000, "}")},
        {p + "finishrace", nested(R"({"styles":{"airtime":)", 1000, "}}")},
        // An empty body is no body at all.
        {p + "cheat", ""},
        {p + "collecttrackmoney", ""},
        {p + "skiptrack", ""},
        {p + "upgradetrack", ""},
        {p + "getadreward", ""},
        {"/watch", ""},
        // The whole body must be JSON: nothing after a NUL byte or after the value.
        {p + "buyitem", std::string(R"({"itemid":"retry"})") + '\0' + " this is not JSON {{{"},
        {p + "buyitem", R"({"itemid":"retry"} {"itemid":"retry"})"},
        // Whole numbers only where a count or an index is meant.
        {p + "exchangetrackpart", R"({"partid":"part2","segmentindex":1.5})"},
        {p + "finishrace", json{{"mytime", 40.0}, {"styles", {{"resourcebuildings", 1.5}}}, {"ticketid", ticket},
                                {"carid", car}}
                               .dump()},
        {p + "setcarforticket",
         json{{"ticketid", ticket}, {"dbid", car}, {"items", {{{"id", "retry"}, {"stack", 1.5}}}}}.dump()},
    };
    ASSERT_TRUE(s.op(sid, "cheat").good());
    json before = playerState(s, sid);
    for (const auto& c : cases) {
        Answer a = s.postText(c.path, c.body);
        EXPECT_EQ(a.status, 400) << c.path << " " << c.body.substr(0, 60);
        EXPECT_FALSE(a.good()) << c.path;
        ASSERT_EQ(s.get("/ping").status, 200) << "server gone after " << c.path;
    }
    EXPECT_EQ(playerState(s, sid), before);
}

TEST(ServerHostileBodies, TwoDifferingContentLengthsAreRefused) {
    ServerHarness s("contentlength");
    std::string sid = s.newPlayer();
    ASSERT_TRUE(s.op(sid, "cheat").good());
    json before = playerState(s, sid);
    std::string body = R"({"itemid":"retry","clientversion":3})";
    RawConnection raw(s.port());
    ASSERT_TRUE(raw.connected());
    raw.send("POST /player/" + sid + "/buyitem HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
             "Content-Length: 2\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    EXPECT_EQ(raw.readStatus(5000), 400);
    EXPECT_EQ(playerState(s, sid), before);
}

TEST(ServerHostileBodies, AGhostKeepsOnlyItsOwnStepKeys) {
    ServerHarness s("hostileghost");
    std::string sid = s.newPlayer();
    json me = s.op(sid, "get").body;
    json fin = s.finishRandomRace(sid, me);
    ASSERT_TRUE(fin.contains("ghostid"));
    std::string trackId = fin["updatedTrack"]["_id"];
    json pose = {{"x", 1.5}, {"y", -2}, {"r", 0.25}, {"rv", nullptr}};
    json good = {{"b", pose}, {"t", {pose, pose}}, {"s", 0.25}};
    auto batch = [&](const json& step) {
        return s.op(sid, "appendghost", json{{"trackid", trackId}, {"ghostid", fin["ghostid"]}, {"steps", {step}},
                                             {"final", false}});
    };
    auto with = [&](const std::string& key, const json& value) {
        json step = good;
        step[key] = value;
        return step;
    };
    json deepPose = pose;
    deepPose["x"] = json::array({json::array({json::array()})});
    json extraPose = pose;
    extraPose["junk"] = std::string(1000, 'j');
    const json bad[] = {
        with("junk", std::string(1024 * 1024, 'x')),
        with("b", deepPose),
        with("b", extraPose),
        with("t", json::array({pose, pose, pose, pose, pose, pose, pose, pose, pose})),
        with("t", json::array({extraPose})),
        with("s", "soon"),
        json::array({good}),
    };
    for (const auto& step : bad) {
        auto a = batch(step);
        EXPECT_EQ(a.status, 400) << step.dump().substr(0, 80);
    }
    ASSERT_TRUE(batch(good).good());
    ASSERT_TRUE(s.op(sid, "appendghost", json{{"trackid", trackId}, {"ghostid", fin["ghostid"]},
                                              {"steps", json::array()}, {"final", true}})
                    .good());
    // Another racer of that track gets the one good step as it was sent, nothing more.
    std::string other = s.newPlayer();
    auto track = s.op(other, "gettrack", json{{"id", trackId}, {"ghostcount", 10}});
    ASSERT_TRUE(track.good());
    bool seen = false;
    for (const auto& g : track.body["ghostcars"])
        if (g["playerid"] == me["_id"]) {
            seen = true;
            EXPECT_EQ(g["ghost"]["steps"], json::array({good}));
        }
    EXPECT_TRUE(seen);
}
