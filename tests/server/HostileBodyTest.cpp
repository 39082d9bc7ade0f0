// Requests a hostile client on the same machine could send: bodies, sizes, paths
// and encodings no operation should ever see. Each is refused with the usual error
// record, changes nothing, and the server keeps answering.
#include <gtest/gtest.h>
#include <httplib.h>

#include "RawConnection.h"
#include "ServerHarness.h"
#include "platformsvc/support/ZeroGzip.h"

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
    return head + std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']') + tail;
}

// An answer of the server's own: the status, and its error record saying so.
void expectErrorRecord(const Answer& a, int status, const std::string& what) {
    EXPECT_EQ(a.status, status) << what;
    ASSERT_TRUE(a.body.is_object()) << what;
    EXPECT_EQ(a.body.value("code", 0), status) << what;
    EXPECT_FALSE(a.body.value("msg", "").empty()) << what;
    EXPECT_FALSE(a.body.value("type", "").empty()) << what;
}

Answer postWith(int port, const std::string& path, const std::string& body, const httplib::Headers& headers) {
    httplib::Client cli("127.0.0.1", port);
    cli.set_read_timeout(20, 0);
    auto r = cli.Post(path.c_str(), headers, body, "application/json");
    Answer a;
    if (!r) return a;
    a.status = r->status;
    a.body = json::parse(r->body, nullptr, false);
    return a;
}

// The JSON body of a raw HTTP answer (after its headers).
json bodyOf(const std::string& raw) {
    const auto start = raw.find("\r\n\r\n");
    return start == std::string::npos ? json() : json::parse(raw.substr(start + 4), nullptr, false);
}

constexpr std::size_t kTenMegabytes = 10 * 1000 * 1000;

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
        {p + "finishrace",
         json{{"mytime", 40.0}, {"styles", {{"resourcebuildings", 1.5}}}, {"ticketid", ticket}, {"carid", car}}.dump()},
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
        return s.op(sid, "appendghost",
                    json{{"trackid", trackId}, {"ghostid", fin["ghostid"]}, {"steps", {step}}, {"final", false}});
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
    ASSERT_TRUE(s.op(sid, "appendghost",
                     json{{"trackid", trackId}, {"ghostid", fin["ghostid"]}, {"steps", json::array()}, {"final", true}})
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

// A client that sends its whole body before it reads gets the 413 all the same,
// on every path, and the connection can go on to the next request.
TEST(ServerHostileBodies, ABodyOverTheLimitIsAnswered413) {
    ServerHarness s("toolarge");
    std::string sid = s.newPlayer();
    ASSERT_TRUE(s.op(sid, "cheat").good());
    const json before = playerState(s, sid);
    const std::string p = "/player/" + sid + "/";
    const std::string big = R"({"itemid":"retry","pad":")" + std::string(kTenMegabytes, 'x') + "\"}";
    for (const std::string& path : {p + "cheat", p + "buyitem", p + "finishrace", p + "get", p + "appendghost",
                                    p + "nosuchop", std::string("/auth/register"), std::string("/auth/login"),
                                    std::string("/watch"), std::string("/leaderboard/get")}) {
        expectErrorRecord(s.postText(path, big), 413, path);
        ASSERT_EQ(s.get("/ping").status, 200) << "server gone after " << path;
    }

    // The same connection answers its next request after the refused one.
    httplib::Client keep("127.0.0.1", s.port());
    keep.set_keep_alive(true);
    auto first = keep.Post((p + "cheat").c_str(), big, "application/json");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 413);
    auto next = keep.Get("/ping");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->status, 200);

    // Sent in chunks, with no length told beforehand.
    {
        RawConnection raw(s.port());
        ASSERT_TRUE(raw.connected());
        std::string request = "POST " + p + "cheat HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
                              "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
        const std::string chunk(1000 * 1000, 'x');
        for (int i = 0; i < 10; ++i) request += "F4240\r\n" + chunk + "\r\n";
        request += "0\r\n\r\n";
        ASSERT_TRUE(raw.send(request));
        const std::string answer = raw.readAll(5000);
        EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << answer.substr(0, 80);
        EXPECT_EQ(bodyOf(answer).value("code", 0), 413);
    }
    // A client that asks first is told before it sends any of the body.
    {
        RawConnection raw(s.port());
        ASSERT_TRUE(raw.connected());
        ASSERT_TRUE(raw.send("POST " + p + "cheat HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
                             "Expect: 100-continue\r\nContent-Length: " + std::to_string(kTenMegabytes) + "\r\n\r\n"));
        EXPECT_EQ(raw.readStatus(5000), 413);
    }
    EXPECT_EQ(playerState(s, sid), before);
}

// Decoded, "%00" would end the path early: "cheat%00" would be carried out as "cheat".
TEST(ServerHostileBodies, AControlByteInThePathIsA400) {
    ServerHarness s("controlbyte");
    std::string sid = s.newPlayer();
    const json before = playerState(s, sid);
    const std::string p = "/player/" + sid + "/";
    for (const std::string& path :
         {p + "cheat%00", p + "cheat%00junk", p + "cheat%0a", p + "cheat%0D%0A", p + "ch%1Feat", p + "cheat%7f",
          std::string("/ping%00"), std::string("/auth/login%00"), std::string("/player/") + sid + "%00/cheat"}) {
        for (const char* method : {"POST", "GET"}) {
            RawConnection raw(s.port());
            ASSERT_TRUE(raw.connected());
            const std::string body = "{}";
            ASSERT_TRUE(raw.send(std::string(method) + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                                 "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                                 "\r\nConnection: close\r\n\r\n" + body));
            const std::string answer = raw.readAll(5000);
            EXPECT_EQ(answer.rfind("HTTP/1.1 400", 0), 0u) << method << " " << path << ": " << answer.substr(0, 60);
            const json record = bodyOf(answer);
            EXPECT_EQ(record.value("code", 0), 400) << path;
            EXPECT_EQ(record.value("msg", ""), "control byte in path") << path;
        }
    }
    EXPECT_EQ(playerState(s, sid), before);
    // An escaped percent sign is no control byte; the letters of a path may be escaped.
    EXPECT_EQ(s.postText(p + "cheat%2500", "{}").status, 404);
    EXPECT_TRUE(s.postText(p + "ch%65at", R"({"clientversion":3})").good());
}

// The server takes bodies as they are. One said to be gzip that is not is
// malformed; any other coding is one it does not take.
TEST(ServerHostileBodies, ABodyNotAsItsContentEncodingSaysIsRefused) {
    ServerHarness s("encoding");
    std::string sid = s.newPlayer();
    const json before = playerState(s, sid);
    const std::string cheat = "/player/" + sid + "/cheat";
    const std::string plain = R"({"clientversion":3})";
    struct Case {
        const char* name;
        httplib::Headers headers;
        std::string body;
        int status;
    };
    const Case cases[] = {
        {"gzip, plain JSON", {{"Content-Encoding", "gzip"}}, plain, 400},
        {"GZIP with blanks", {{"Content-Encoding", " GZIP "}}, plain, 400},
        {"x-gzip", {{"Content-Encoding", "x-gzip"}}, plain, 400},
        {"gzip under identity", {{"Content-Encoding", "gzip, identity"}}, plain, 400},
        {"gzip in a second header", {{"Content-Encoding", "identity"}, {"Content-Encoding", "gzip"}}, plain, 400},
        {"a real gzip stream", {{"Content-Encoding", "gzip"}}, zeroGzip(1000), 415},
        {"deflate", {{"Content-Encoding", "deflate"}}, plain, 415},
        {"br", {{"Content-Encoding", "br"}}, plain, 415},
        {"unknown", {{"Content-Encoding", "rot13"}}, plain, 415},
        {"gzip around br", {{"Content-Encoding", "gzip, br"}}, plain, 415},
    };
    for (const Case& c : cases) {
        expectErrorRecord(postWith(s.port(), cheat, c.body, c.headers), c.status, c.name);
        ASSERT_EQ(s.get("/ping").status, 200) << "server gone after " << c.name;
    }
    EXPECT_EQ(playerState(s, sid), before);
    // Identity, said or not, is the body as it is.
    EXPECT_TRUE(postWith(s.port(), cheat, plain, {{"Content-Encoding", "identity"}}).good());
    EXPECT_TRUE(postWith(s.port(), cheat, plain, {}).good());
}
