#include <gtest/gtest.h>

#include <chrono>
#include <new>
#include <string>

#include "ApiFixture.h"
#include "context/GameContext.h"
#include "model/BuildableTrackPart.h"
#include "serverapi/ReplyLimits.h"
#include "serverapi/ServerAPI.h"

using nlohmann::json;

// Replies a faulty or hostile server could send: each ends in failed tries
// and a give-up (the server-error path), never in a hang or a crash.
class HostileReplyTest : public ApiFixture {
 protected:
  // The session id becomes part of the player paths, so scripted paths have to start with
  // /player/sess9/.
  HostileReplyTest() : ApiFixture("sess9") {}

  struct Outcome {
    int ok = 0;
    int errors = 0;
  };
  // Sends the operation and runs until its queue is empty.
  template <typename Op>
  Outcome run(Op op) {
    // The callback holds a reference to this local, which is why the queue is pumped empty before
    // the return.
    Outcome o;
    op([&o](const json&) { o.ok++; });
    EXPECT_TRUE(pumpUntil([&] { return api->queueLength() == 0; }, 20000));
    return o;
  }
  // Builds JSON array text with a comma before each entry but the first: listOf(3, "{}") gives
  // [{},{},{}], and n = 0 gives [].
  static std::string listOf(std::size_t n, const std::string& entry) {
    std::string out = "[";
    for (std::size_t i = 0; i < n; ++i) out += (i ? "," : "") + entry;
    return out + "]";
  }
};

TEST_F(HostileReplyTest, AReplyThatTricklesInEndsAtTheTotalDeadlineAsFailedTries) {
  // Only the total time is tightened, to 250 ms; the size bound stays at its default so that it
  // cannot be what ends the tries.
  api->setReplyBounds(250, platform::HttpRequest::DEFAULT_MAX_BODY_BYTES);
  server.on("/player/sess9/getrules", [](const ScriptedServer::Seen&, int) {
    ScriptedServer::Reply r;
    // The padding is trailing white space, which JSON allows, so the body would parse if it
    // arrived whole. Only the deadline can make it fail.
    r.body = R"({"basetime": 30})" + std::string(200, ' ');
    r.trickleMs = 20;  // 4 s for the whole body, a byte well inside the idle time-out
    return r;
  });
  // Without the deadline each try would end after 4 s with the whole reply, taken.
  Outcome o = run([&](auto cb) { api->loadGameRules(cb); });
  EXPECT_EQ(o.ok, 0);
  // The first try and three re-sends.
  EXPECT_EQ(server.count("/player/sess9/getrules"), 4);
  EXPECT_EQ(switches, 1);
}

TEST_F(HostileReplyTest, AnExceptionWhileAReplyIsHandledIsAFailedTry) {
  server.onJson("/player/sess9/getrules", R"({"basetime": 30})");
  int calls = 0;
  api->loadGameRules([&](const json&) {
    // Throws on the first reply only. The request layer has to catch it and send the same request
    // again, whose reply then reaches this callback as call 2.
    if (++calls == 1) throw std::bad_alloc();
  });
  ASSERT_TRUE(pumpUntil([&] { return api->queueLength() == 0; }));
  EXPECT_EQ(calls, 2);  // sent again, taken the second time
  EXPECT_EQ(server.count("/player/sess9/getrules"), 2);
  EXPECT_EQ(switches, 0);

  // Handling that always fails gives up, so whoever waits is told.
  int errors = 0;
  // Uses doRequest directly because its error callback shows that the caller is told once, after
  // the last try and not after each one.
  api->doRequest(
      api->playerPath("getrules"), json::object(), [](const json&) { throw std::runtime_error("boom"); },
      [&](const json&) { errors++; });
  ASSERT_TRUE(pumpUntil([&] { return api->queueLength() == 0; }));
  EXPECT_EQ(errors, 1);
  // The count runs on from the first half: 2 requests there and 4 here.
  EXPECT_EQ(server.count("/player/sess9/getrules"), 2 + 4);
  EXPECT_EQ(switches, 1);
}

TEST_F(HostileReplyTest, BodiesOverTheSizeLimitOrWithANulByteAreRefused) {
  api->setReplyBounds(KestrunRequest::DEFAULT_TOTAL_TIMEOUT_MS, 64 * 1024);
  // The explicit length keeps the NUL and what follows it: 16 characters of valid JSON, the NUL
  // and one brace make 18. Without it the string would end at the NUL and be an acceptable reply.
  const std::string nul("{\"basetime\": 30}\0{", 18);
  // Valid JSON apart from its size: the padding alone is 71680 bytes against the limit of 65536.
  const std::string big = R"({"basetime": 30, "pad": ")" + std::string(70 * 1024, 'x') + "\"}";
  for (const std::string& body : {nul, std::string("123\0", 4), big}) {
    SCOPED_TRACE(body.size());
    server.onJson("/player/sess9/getrules", body);
    const int before = server.count("/player/sess9/getrules");
    const int switchesBefore = switches;
    Outcome o = run([&](auto cb) { api->loadGameRules(cb); });
    EXPECT_EQ(o.ok, 0);
    EXPECT_EQ(server.count("/player/sess9/getrules") - before, 4);
    EXPECT_EQ(switches - switchesBefore, 1);
  }
}

TEST_F(HostileReplyTest, CountsOverWhatTheGameAllowsAreRefusedAndThoseWithinTaken) {
  auto* ctx = GameContext::Instance();
  if (!ctx) {
    GameContext::init();
    ctx = GameContext::Instance();
  }
  // A catalogue of two parts, five and three at most: a track holds at most eight.
  auto catalogue = std::make_shared<BuildableTrackPart::Catalogue>();
  // The allowed number of track parts is the sum of the maximum amounts in the catalogue, here 5 +
  // 3 = 8.
  for (auto [id, max] : {std::pair{"a", 5}, std::pair{"b", 3}}) {
    auto part = std::make_shared<BuildableTrackPart>();
    part->setMaxAmount(max);
    (*catalogue)[id] = part;
  }
  ctx->setBuildableTrackParts(catalogue);
  EXPECT_EQ(ReplyLimits::allowedTrackParts(), 8u);

  // One operation with two replies for the same path: `within` must be taken at the first try,
  // `over` must be refused on all four.
  struct Case {
    const char* path;
    std::string within;
    std::string over;
    std::function<void(ServerAPI::Callback)> op;
  };
  const std::string item = R"({"tid":"x"})";
  // Every id is "a", so track(8) exceeds that part's own maximum of 5 and is still expected to be
  // taken: the limit applies to the total, not to each kind.
  auto track = [](std::size_t parts) {
    json ids = json::array();
    for (std::size_t i = 0; i < parts; ++i) ids.push_back("a");
    return json{{"_id", "t1"}, {"trackpartids", ids}}.dump();
  };
  auto player = [](std::size_t cars) {
    json ids = json::array();
    for (std::size_t i = 0; i < cars; ++i) ids.push_back("car" + std::to_string(i));
    return json{{"_id", "p1"}, {"cardbids", ids}}.dump();
  };
  // The `over` replies go one entry past their limit. Nested lists count too: one case has only
  // five cars, but the last carries too long an item list. The track part case also covers both
  // places for the list, at the top level and under "parts".
  const Case cases[] = {
      {"/player/sess9/getavailableitems", listOf(16, item), listOf(ReplyLimits::MAX_ITEMS + 1, item),
       [&](auto cb) { api->loadAvailableItems(cb); }},
      {"/player/sess9/getavailablecars", listOf(5, "{}"), listOf(ReplyLimits::MAX_CARS + 1, "{}"),
       [&](auto cb) { api->loadAvailableCars(cb); }},
      {"/player/sess9/getavailablecars", listOf(5, R"({"items":[{}]})"),
       R"([{},{},{},{},{"items":)" + listOf(ReplyLimits::MAX_CAR_LIST + 1, "{}") + "}]",
       [&](auto cb) { api->loadAvailableCars(cb); }},
      {"/player/sess9/getcar", R"({"_id":"c1","body":{"b2verts":[{},{},{}]}})",
       R"({"_id":"c1","body":{"b2verts":)" + listOf(ReplyLimits::MAX_CAR_LIST + 1, "{}") + "}}",
       [&](auto cb) { api->loadCarModel("c1", cb); }},
      {"/player/sess9/getalltracktypes", listOf(6, "{}"), listOf(ReplyLimits::MAX_TRACK_TYPES + 1, "{}"),
       [&](auto cb) { api->getAllTrackTypes(cb); }},
      {"/player/sess9/getavailabletrackparts", R"({"partlist":)" + listOf(22, "{}") + "}",
       R"({"parts":{"partlist":)" + listOf(ReplyLimits::MAX_TRACK_PART_KINDS + 1, "{}") + "}}",
       [&](auto cb) { api->loadBuildableTrackPartsConfig(cb); }},
      {"/player/sess9/gettrack", track(8), track(9), [&](auto cb) { api->loadTrackModel("t1", 10, cb); }},
      {"/player/sess9/get", player(5), player(ReplyLimits::MAX_PLAYER_CARS + 1), [&](auto cb) { api->getMyModel(cb); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    server.onJson(c.path, c.within);
    int before = server.count(c.path);
    Outcome o = run(c.op);
    EXPECT_EQ(o.ok, 1);
    EXPECT_EQ(server.count(c.path) - before, 1);
    EXPECT_EQ(switches, 0);

    server.onJson(c.path, c.over);
    before = server.count(c.path);
    o = run(c.op);
    EXPECT_EQ(o.ok, 0);
    EXPECT_EQ(server.count(c.path) - before, 4);
    EXPECT_EQ(switches, 1);
    // Reset so that the next case again starts from no switches.
    switches = 0;
  }
  // The context is shared and outlives the test, so the catalogue is taken out again; without one
  // the fixed maximum applies.
  ctx->setBuildableTrackParts(nullptr);
  EXPECT_EQ(ReplyLimits::allowedTrackParts(), ReplyLimits::MAX_TRACK_PARTS);
}

// Sent as it is (compressing 50 MB would only slow the stand-in down; the
// inflated size is bounded in the HTTP client's own tests).
TEST_F(HostileReplyTest, AFiftyMegabyteItemListIsCutAtTheBodyLimitWithoutBeingParsed) {
  const std::string item = R"({"tid":"gadgetcoinssmall","stack":1,"itype":"gadget"},)";
  std::string body = "[";
  // The loop can overshoot 50 MB by less than one item, so this room avoids any reallocation while
  // the text grows.
  body.reserve((50u << 20) + item.size());
  while (body.size() < (50u << 20)) body += item;
  // Turns the last item's trailing comma into the closing bracket, so the text is a complete JSON
  // array and its size is what gets it refused.
  body.back() = ']';
  server.on("/player/sess9/getavailableitems", [&body](const ScriptedServer::Seen&, int) {
    ScriptedServer::Reply r;
    r.body = body;
    r.contentType = "application/octet-stream";
    return r;
  });
  Outcome o = run([&](auto cb) { api->loadAvailableItems(cb); });
  EXPECT_EQ(o.ok, 0);
  EXPECT_EQ(server.count("/player/sess9/getavailableitems"), 4);
  EXPECT_EQ(switches, 1);
}
