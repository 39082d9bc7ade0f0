/*
 * Drives the ServerAPI request queue against a scripted loopback server and checks sending order,
 * loading events, which replies count as failures, and how re-sends end in giving up. A test
 * issues its requests, pumps until the queue is empty or a callback has set a flag, and only then
 * looks at the results. What the server recorded shows what was really sent, while switches and
 * lastSwitchError show whether giving up was reported and with which error.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ApiFixture.h"
#include "serverapi/ServerAPI.h"

using nlohmann::json;

// Adds an ordered log of the loading events, so that a test can compare the whole sequence and not
// just the number of events.
class ServerAPITest : public ApiFixture {
 protected:
  ServerAPITest() : ApiFixture("sess123") {}
  void SetUp() override {
    ApiFixture::SetUp();
    api->addEventListener(ServerAPI::IS_LOADING, [this](platform::Event&) { events.push_back("loading"); });
    api->addEventListener(ServerAPI::FINISHED_LOADING, [this](platform::Event&) { events.push_back("finished"); });
  }
  std::vector<std::string> events;
};

TEST_F(ServerAPITest, QueuedRequestsRunOneAfterAnotherInIssueOrder) {
  std::vector<std::string> replies;
  // Only this path is scripted; the other two requests get the default reply, status 200 with
  // {"ok":true}.
  server.on("/player/sess123/getrules", [](const ScriptedServer::Seen&, int) {
    return ScriptedServer::Reply{200, R"({"r":1})"};
  });
  api->loadGameRules([&](const json&) { replies.push_back("rules"); });
  api->loadAvailableItems([&](const json&) { replies.push_back("items"); });
  api->setPlayer("de", std::nullopt);  // silent
  // The callbacks hold references to locals of the test, so the queue has to drain before the test
  // returns.
  ASSERT_TRUE(pumpUntil([&] { return api->queueLength() == 0; }));
  EXPECT_EQ(replies, (std::vector<std::string>{"rules", "items"}));
  auto seen = server.seen();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].path, "/player/sess123/getrules");
  EXPECT_EQ(seen[1].path, "/player/sess123/getavailableitems");
  EXPECT_EQ(seen[2].path, "/player/sess123/set");
  for (const auto& s : seen) EXPECT_EQ(s.body["clientversion"], 3);
  EXPECT_EQ(seen[2].body["lang"], "de");
  EXPECT_TRUE(seen[2].body["pushtoken"].is_null());
  // One "loading" for each of the two loads, none for the silent setPlayer, and a single
  // "finished" once the whole queue has run empty.
  EXPECT_EQ(events, (std::vector<std::string>{"loading", "loading", "finished"}));
}

TEST_F(ServerAPITest, SilentOnlyQueueRaisesNoLoadingButFinishes) {
  api->setPlayer("en", std::string("tok"));
  ASSERT_TRUE(pumpUntil([&] { return api->queueLength() == 0; }));
  // A listener must therefore cope with a "finished" that no "loading" came before.
  EXPECT_EQ(events, (std::vector<std::string>{"finished"}));
}

// One reply and the verdict expected for it: good means that the success callback runs after a
// single try. The name also becomes part of the test's name, so it has to be unique and made of
// letters, digits or underscores.
struct FailureCase {
  const char* name;
  int status;
  const char* body;
  bool good;
};
// GoogleTest finds this by argument lookup and prints the case's name in messages instead of the
// struct's raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ServerAPIReplyTest : public ServerAPITest, public ::testing::WithParamInterface<FailureCase> {};

// Sends one request per case and counts which callback ran. A failing case must go through all its
// tries first, and then run the error callback once and raise one switch.
TEST_P(ServerAPIReplyTest, JudgesTheReply) {
  const FailureCase& c = GetParam();
  server.onJson("/player/sess123/getrules", c.body, c.status);
  int ok = 0, errors = 0;
  api->doRequest(
      api->playerPath("getrules"), json::object(), [&](const json&) { ok++; },
      [&](const json& e) {
        // The server's own error record is handed on; anything else gives null.
        if (std::string(c.name) == "errorRecord") {
          // The name picks this branch, so renaming the "errorRecord" case would send it to the
          // null check and fail it.
          EXPECT_EQ(e, json::parse(c.body));
        } else {
          EXPECT_TRUE(e.is_null());
        }
        errors++;
      });
  ASSERT_TRUE(pumpUntil([&] { return api->queueLength() == 0; }));
  if (c.good) {
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(server.count("/player/sess123/getrules"), 1);
    EXPECT_EQ(switches, 0);
  } else {
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(server.count("/player/sess123/getrules"), 4);  // first try and 3 re-sends
    EXPECT_EQ(switches, 1);
  }
}

// "status500" has the same body as "object", so the status alone makes it fail. With status 200
// the values null, false, 0 and "" fail, but an empty list or object passes. An error record fails
// only when complete: without "type", as in "partialErrorRecord", it is handed on as ordinary
// data.
INSTANTIATE_TEST_SUITE_P(
    Replies, ServerAPIReplyTest,
    ::testing::Values(FailureCase{"object", 200, R"({"a":1})", true}, FailureCase{"emptyList", 200, "[]", true},
                      FailureCase{"emptyObject", 200, "{}", true},
                      FailureCase{"partialErrorRecord", 200, R"({"msg":"x","service":"y"})", true},
                      FailureCase{"status500", 500, R"({"a":1})", false}, FailureCase{"null", 200, "null", false},
                      FailureCase{"false", 200, "false", false}, FailureCase{"zero", 200, "0", false},
                      FailureCase{"emptyText", 200, "\"\"", false}, FailureCase{"emptyBody", 200, "", false},
                      FailureCase{"notJson", 200, "<html>", false},
                      FailureCase{"errorRecord", 200, R"({"msg":"m","service":"s","type":"t"})", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerAPITest, ResendsAre500msApartAndGiveUpCarriesTheStatusError) {
  std::vector<double> sentAt;
  server.on("/player/sess123/getrules", [&](const ScriptedServer::Seen&, int) {
    return ScriptedServer::Reply{500, "{}"};
  });
  std::vector<double> triesAt;
  api->addEventListener(ServerAPI::IS_LOADING, [&](platform::Event&) {});
  double t0 = platform::Clock::counterMs();
  api->loadGameRules([](const json&) {});
  int lastCount = 0;
  ASSERT_TRUE(pumpUntil([&] {
    // The server's count is polled on each pump, so a try is stamped when its raised count is
    // first noticed. Two tries between two polls would leave one stamp only, which the size check
    // below would catch.
    int c = server.count("/player/sess123/getrules");
    if (c != lastCount) {
      triesAt.push_back(platform::Clock::counterMs() - t0);
      lastCount = c;
    }
    return api->queueLength() == 0;
  }));
  ASSERT_EQ(triesAt.size(), 4u);
  // Four tries leave three gaps, hence the start at 1; the whole run takes at least 1500 ms.
  for (size_t i = 1; i < triesAt.size(); ++i) EXPECT_GE(triesAt[i] - triesAt[i - 1], 500);
  ASSERT_EQ(switches, 1);
  ASSERT_TRUE(lastSwitchError.has_value());
  const std::string msg = lastSwitchError->msg().value_or("");
  EXPECT_NE(msg.find(" STATUS:500"), std::string::npos);
  EXPECT_EQ(msg.find("sess123"), std::string::npos) << "the session id never reaches an error text";
}

TEST_F(ServerAPITest, TransportErrorGivesUpWithoutErrorRecord) {
  ServerAPI::init("http://127.0.0.1:1", "", 3, 3, 15000);  // nothing listens there
  int errors = 0;
  // No success callback is given here, which a request that can only fail never needs.
  api->doRequest(
      "/ping", json::object(), nullptr, [&](const json&) { errors++; }, "GET");
  ASSERT_TRUE(pumpUntil([&] { return api->queueLength() == 0; }, 30000));
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(switches, 1);
  // No reply came, so there is no server error to hand on: the switch is raised with an empty
  // optional, unlike after a status 500.
  EXPECT_FALSE(lastSwitchError.has_value());
}

TEST_F(ServerAPITest, InstantRequestBypassesTheQueue) {
  server.on("/player/sess123/getrules", [](const ScriptedServer::Seen&, int) {
    return ScriptedServer::Reply{200, R"({"r":1})"};
  });
  bool pinged = false, rules = false;
  api->loadGameRules([&](const json&) { rules = true; });
  // Drops the "loading" that the queued request raised when it was issued, so anything logged from
  // here on comes from the ping or from the queue finishing.
  events.clear();
  server.onJson("/ping", R"({"ts": 1234.5})");
  api->ping([&](const json& r) { pinged = r["ts"] == 1234.5; }, nullptr, true);
  EXPECT_EQ(api->queueLength(), 1u) << "the instant ping is not queued";
  ASSERT_TRUE(pumpUntil([&] { return pinged && rules; }));
  // The one "finished" belongs to the queued request; the instant ping adds neither event.
  EXPECT_EQ(events, (std::vector<std::string>{"finished"}));
}

TEST_F(ServerAPITest, NoVisibleErrorGivesUpSilentlyAndZeroRetriesFailsAtOnce) {
  server.onJson("/x", "null");
  // Built directly and not through ServerAPI, so it needs the full URL and its callbacks and
  // limits are set by hand before start().
  auto req = std::make_shared<KestrunRequest>(server.base() + "/x", "POST", nullptr, 1000);
  req->noVisibleError = true;
  // With no re-sends allowed, the first bad reply, here a JSON null, is final, so the server sees
  // one request.
  req->maxRetries = 0;
  int errors = 0;
  bool done = false;
  req->errorCB = [&](const json&) { errors++; };
  // DONE is raised after a failure as well, which makes it the event to wait for here.
  req->addEventListener(KestrunRequest::DONE, [&](platform::Event&) { done = true; });
  req->start();
  ASSERT_TRUE(pumpUntil([&] { return done; }));
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(server.count("/x"), 1);
  EXPECT_EQ(switches, 0);
}

TEST_F(ServerAPITest, RequestsIssuedFromACallbackQueueBehindIt) {
  std::vector<std::string> order;
  server.onJson("/player/sess123/getrules", R"({"r":1})");
  api->loadGameRules([&](const json&) {
    order.push_back("rules");
    // "items" is already waiting when this is issued from inside the first reply, so "cars" goes
    // behind it and does not jump ahead.
    api->loadAvailableCars([&](const json&) { order.push_back("cars"); });
  });
  api->loadAvailableItems([&](const json&) { order.push_back("items"); });
  ASSERT_TRUE(pumpUntil([&] { return order.size() == 3; }));
  EXPECT_EQ(order, (std::vector<std::string>{"rules", "items", "cars"}));
}
