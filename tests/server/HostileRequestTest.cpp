// Requests a hostile client on the same machine could send that no operation
// should ever see: a body over the size limit, a path with a control byte in
// it, a body that is not what its Content-Encoding says. Each gets an answer
// with the usual error record, changes nothing, and the server keeps answering.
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

// A client that sends its whole body before it reads gets the 413 all the same,
// on every path, and the connection can go on to the next request.
TEST(ServerHostileRequests, ABodyOverTheLimitIsAnswered413) {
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
TEST(ServerHostileRequests, AControlByteInThePathIsA400) {
    ServerHarness s("controlbyte");
    std::string sid = s.newPlayer();
    const json before = playerState(s, sid);
    const std::string p = "/player/" + sid + "/";
    for (const std::string& path : {p + "cheat%00", p + "cheat%00junk", p + "cheat%0a", p + "cheat%0D%0A", p + "ch%1Feat",
                                    p + "cheat%7f", std::string("/ping%00"), std::string("/auth/login%00"),
                                    std::string("/player/") + sid + "%00/cheat"}) {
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
TEST(ServerHostileRequests, ABodyNotAsItsContentEncodingSaysIsRefused) {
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
