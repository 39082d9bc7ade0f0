/*
 * Runs an HTTP client against a small server on the loopback interface and checks which callbacks
 * arrive, in which order and with what content. A request made by get is sent with handlers that
 * write into an Outcome; the test then pumps the pollers, which is when the callbacks are
 * delivered, and compares the record. The server side is byPath, where the path picks the status,
 * delay, size or encoding of the reply. Handlers point back into their Outcome, so it has to stay
 * in place until its request has ended.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "support/LoopbackHttpServer.h"
#include "support/Pump.h"
#include "support/ZeroGzip.h"

using testsupport::pumpPollersFor;
using testsupport::pumpPollersUntil;

using platform::HttpClient;
using platform::HttpError;
using platform::HttpErrorKind;
using platform::HttpHandlers;
using platform::HttpMethod;
using platform::HttpRequest;

namespace {

// What one request saw, in order.
struct Outcome {
  std::vector<std::string> events;  // "status 200", "complete", "error"
  int status = 0;
  std::string body;
  HttpError error;
  // Set by completion and by error but not by a status, so waiting on it ends whichever way the
  // request finishes.
  bool done = false;

  // The callbacks capture this, so the Outcome must not be moved or destroyed while the request
  // can still call back.
  HttpHandlers handlers() {
    HttpHandlers h;
    h.onStatus = [this](int s) {
      status = s;
      events.push_back("status " + std::to_string(s));
    };
    h.onComplete = [this](const std::string& text) {
      body = text;
      events.push_back("complete");
      done = true;
    };
    h.onError = [this](const HttpError& e) {
      error = e;
      events.push_back("error");
      done = true;
    };
    return h;
  }
};

// The default idle limit of 5 s lies far above the longest delay whose reply is awaited, 400 ms.
// Tests that want an idle time-out pass a smaller one.
HttpRequest get(const std::string& url, int idleMs = 5000) {
  HttpRequest r;
  r.url = url;
  r.idleTimeoutMs = idleMs;
  return r;
}

// Chooses the reply by path; a path that matches nothing gets a default Reply.
LoopbackHttpServer::Reply byPath(const LoopbackHttpServer::Request& req) {
  LoopbackHttpServer::Reply r;
  // Searching backwards from position 0 can match only there, which makes this a starts-with test.
  // The prefix is 8 characters long, so "/status/404" leaves "404".
  if (req.path.rfind("/status/", 0) == 0) {
    r.status = std::stoi(req.path.substr(8));
    r.body = "body of " + req.path.substr(8);
  } else if (req.path == "/echo") {
    // Headers are looked up by lower-case name, and "-" marks one that did not arrive.
    std::string ct = req.headers.count("content-type") ? req.headers.at("content-type") : "-";
    std::string injected = req.headers.count("x-injected") ? "injected" : "clean";
    // Method, content type, injection result and body are joined so that one string comparison
    // covers all four.
    r.body = req.method + "|" + ct + "|" + injected + "|" + req.body;
  } else if (req.path == "/stall") {
    r.body = std::string(1000, 'x');
    r.stallAfterHeadersMs = 3000;
  } else if (req.path.rfind("/delay/", 0) == 0) {
    r.delayMs = std::stoi(req.path.substr(7));
    r.body = "after " + req.path.substr(7);
  } else if (req.path == "/trickle") {
    // 200 bytes at one per 20 ms take about 4 s, well past the 300 ms deadline this path is used
    // to test.
    r.body = std::string(200, 'x');
    r.trickleMs = 20;
  } else if (req.path == "/huge" || req.path == "/huge-unsized") {
    // Static, so the 50 MiB body is built once and reused by later requests.
    static const std::string huge(50u << 20, ' ');
    r.body = huge;
    r.sendLength = req.path == "/huge";
  } else if (req.path == "/bomb" || req.path == "/gzip-small") {
    static const std::string bomb = zeroGzip(64u << 20);
    // Inflates to 1 + 25800 = 25801 zero bytes.
    static const std::string small = zeroGzip(1 + 258 * 100);
    r.body = req.path == "/bomb" ? bomb : small;
    r.headers = {{"Content-Encoding", "gzip"}};
  } else if (req.path == "/utf8") {
    // Valid two-byte and three-byte sequences come first. Then follow FF, which cannot occur in
    // UTF-8, and C3, a lead byte with "(" where its continuation byte belongs.
    r.body = "gr\xC3\xBC\xC3\x9F \xE2\x82\xAC bad:\xFF\xC3(";
  }
  return r;
}

}  // namespace

class HttpClientTest : public ::testing::Test {
 protected:
  LoopbackHttpServer server{byPath};
  // Declared after the server and therefore destroyed before it, so the server still exists while
  // the client shuts down.
  HttpClient client;
};

TEST_F(HttpClientTest, StatusComesBeforeCompletionWithTheBody) {
  // 404 and 500 end in onComplete just as 200 does: an HTTP error status is a reply for the caller
  // to judge, not a client error.
  for (int code : {200, 404, 500}) {
    SCOPED_TRACE(code);
    Outcome o;
    client.send(get(server.url("/status/" + std::to_string(code))), o.handlers());
    ASSERT_TRUE(pumpPollersUntil([&] { return o.done; }));
    EXPECT_EQ(o.events, (std::vector<std::string>{"status " + std::to_string(code), "complete"}));
    EXPECT_EQ(o.body, "body of " + std::to_string(code));
  }
  EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(HttpClientTest, PostCarriesHeaderAndBodyAndDropsInjectedHeaders) {
  HttpRequest r = get(server.url("/echo"));
  r.method = HttpMethod::Post;
  // Sent as it stands, the line break in the second value would begin a header line of its own,
  // and the server would answer "injected".
  r.headers = {{"Content-Type", "application/json"}, {"X-Evil", "a\r\nX-Injected: 1"}};
  r.body = R"({"clientversion":3})";
  Outcome o;
  client.send(r, o.handlers());
  ASSERT_TRUE(pumpPollersUntil([&] { return o.done; }));
  EXPECT_EQ(o.body, R"(POST|application/json|clean|{"clientversion":3})");
}

TEST_F(HttpClientTest, BodyIsDecodedAsUtf8WithBadBytesReplaced) {
  Outcome o;
  client.send(get(server.url("/utf8")), o.handlers());
  ASSERT_TRUE(pumpPollersUntil([&] { return o.done; }));
  // Both bad bytes become a U+FFFD of their own and "(" is kept, so a broken lead byte must not
  // swallow the character after it.
  EXPECT_EQ(o.body, "gr\xC3\xBC\xC3\x9F \xE2\x82\xAC bad:\xEF\xBF\xBD\xEF\xBF\xBD(");
}

TEST_F(HttpClientTest, IdleTimeoutWhenNoBytesArrive) {
  struct Case {
    const char* path;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"/delay/3000", {"error"}},           // nothing at all
      {"/stall", {"status 200", "error"}},  // headers, half a body, then silence
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Outcome o;
    client.send(get(server.url(c.path), 250), o.handlers());
    // The wait is capped at 2.5 s, below the 3 s silence of the server, so the error has to come
    // from the 250 ms idle limit and not from the end of the stall.
    ASSERT_TRUE(pumpPollersUntil([&] { return o.done; }, 2500));
    EXPECT_EQ(o.events, c.events);
    EXPECT_EQ(o.error.kind, HttpErrorKind::Timeout);
    // The total deadline reports the same kind and id, so these two fields do not tell which of
    // the limits was hit.
    EXPECT_EQ(o.error.id, 28);
  }
}

TEST_F(HttpClientTest, ClosedPortIsATransportError) {
  Outcome o;
  client.send(get("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::closedPort()) + "/ping"), o.handlers());
  ASSERT_TRUE(pumpPollersUntil([&] { return o.done; }));
  // Without a reply there is no status event; the error stands alone.
  EXPECT_EQ(o.events, (std::vector<std::string>{"error"}));
  EXPECT_EQ(o.error.kind, HttpErrorKind::Transport);
  EXPECT_EQ(o.error.id, 7);  // could not connect
  EXPECT_FALSE(o.error.text.empty());
}

TEST_F(HttpClientTest, OtherSchemesAreRefused) {
  Outcome o;
  client.send(get("file:///etc/passwd"), o.handlers());
  ASSERT_TRUE(pumpPollersUntil([&] { return o.done; }));
  // The refusal comes through onError like a failed connection, so callers need no separate path
  // for it.
  EXPECT_EQ(o.events, (std::vector<std::string>{"error"}));
  EXPECT_EQ(o.error.kind, HttpErrorKind::Transport);
}

TEST_F(HttpClientTest, SeveralRequestsInFlightEachGetTheirOwnReply) {
  // The delays fall as the index rises, so the replies should finish in the reverse of the order
  // sent. A client handling one request at a time would finish index 0 first.
  const int delays[] = {400, 300, 200, 100, 0};
  // Sized in advance because the handlers point at the elements; growing the vector later could
  // move them.
  std::vector<Outcome> outcomes(5);
  std::vector<int> finishOrder;
  for (int i = 0; i < 5; ++i) {
    HttpHandlers h = outcomes[i].handlers();
    auto complete = h.onComplete;
    // Wraps the recording handler to note the finish order as well. The index and the wrapped
    // handler are copied, since both loop variables are gone by the time the callback runs.
    h.onComplete = [&, i, complete](const std::string& text) {
      complete(text);
      finishOrder.push_back(i);
    };
    client.send(get(server.url("/delay/" + std::to_string(delays[i]))), h);
  }
  // Nothing has been pumped yet, so all five must still be counted.
  EXPECT_EQ(client.inFlight(), 5u);
  ASSERT_TRUE(pumpPollersUntil([&] { return finishOrder.size() == 5; }));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(outcomes[i].body, "after " + std::to_string(delays[i]));
  EXPECT_EQ(finishOrder, (std::vector<int>{4, 3, 2, 1, 0}));
  EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(HttpClientTest, CancelIsSilentUnlessAskedAndNeverSynchronous) {
  Outcome silent, notified;
  auto a = client.send(get(server.url("/delay/300")), silent.handlers());
  auto b = client.send(get(server.url("/delay/300")), notified.handlers());
  // Lets both requests get under way, while staying well short of their 300 ms replies.
  pumpPollersFor(50);
  EXPECT_TRUE(client.cancel(a));
  EXPECT_TRUE(client.cancel(b, true));
  EXPECT_TRUE(notified.events.empty());  // delivered by the poller, not inside cancel()
  // The first cancel already removed the request, so a second one finds nothing and returns false.
  EXPECT_FALSE(client.cancel(a));
  // Waits past the 300 ms at which the replies were due, so a late callback would show up in the
  // events.
  pumpPollersFor(600);
  EXPECT_TRUE(silent.events.empty());
  EXPECT_EQ(notified.events, (std::vector<std::string>{"error"}));
  EXPECT_EQ(notified.error.kind, HttpErrorKind::Cancelled);
  EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(HttpClientTest, CallbacksMaySendAndCancelRequests) {
  // A status of 400 or more is judged in onStatus: the caller cancels, then re-sends.
  Outcome retry;
  bool cancelledFirst = false;
  HttpHandlers first;
  // Declared ahead of the callback, which captures it by reference. The id is assigned when send
  // returns, before the pump that runs onStatus.
  platform::HttpRequestId firstId = 0;
  first.onStatus = [&](int status) {
    if (status >= 400) {
      // The request is still in flight during its own status callback, so this cancel has to
      // succeed.
      cancelledFirst = client.cancel(firstId);
      client.send(get(server.url("/status/200")), retry.handlers());
    }
  };
  first.onComplete = [&](const std::string&) { ADD_FAILURE() << "completion after cancel"; };
  firstId = client.send(get(server.url("/status/503")), first);
  ASSERT_TRUE(pumpPollersUntil([&] { return retry.done; }));
  EXPECT_TRUE(cancelledFirst);
  EXPECT_EQ(retry.body, "body of 200");
}

TEST_F(HttpClientTest, TotalDeadlineEndsAReplyThatTricklesIn) {
  // A byte every 20 ms keeps the 1 s idle time-out from ever firing; the
  // 300 ms deadline ends it.
  HttpRequest r = get(server.url("/trickle"), 1000);
  r.totalTimeoutMs = 300;
  Outcome o;
  client.send(r, o.handlers());
  // The cap of 3 s is shorter than the 4 s the whole body needs, so plain completion cannot end
  // the wait.
  ASSERT_TRUE(pumpPollersUntil([&] { return o.done; }, 3000));
  EXPECT_EQ(o.events, (std::vector<std::string>{"status 200", "error"}));
  EXPECT_EQ(o.error.kind, HttpErrorKind::Timeout);
  EXPECT_EQ(o.error.id, 28);
  // The text names the limit, which sets this apart from an idle time-out with the same kind and
  // id.
  EXPECT_NE(o.error.text.find("within 300 ms"), std::string::npos) << o.error.text;
  EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(HttpClientTest, BodyLimitHoldsForReceivedAndInflatedBytes) {
  struct Case {
    const char* path;
    std::size_t limit;
  };
  // The last row uses the default limit, which must therefore lie below the 50 MiB body.
  const Case refused[] = {
      {"/huge", 1u << 20},          // declared length over the limit
      {"/huge-unsized", 1u << 20},  // no length: counted as it arrives
      {"/bomb", 1u << 20},          // 64 MiB inflated from well under 1 MiB sent
      {"/huge", HttpRequest::DEFAULT_MAX_BODY_BYTES},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.path);
    HttpRequest r = get(server.url(c.path));
    r.maxBodyBytes = c.limit;
    Outcome o;
    client.send(r, o.handlers());
    ASSERT_TRUE(pumpPollersUntil([&] { return o.done; }, 5000));
    // Just the last event is compared, leaving open whether a status was reported before the
    // refusal.
    EXPECT_EQ(o.events.back(), "error");
    EXPECT_EQ(o.error.kind, HttpErrorKind::TooLarge) << o.error.text;
    EXPECT_EQ(o.error.id, 63);
    // What was received before the limit was hit is not handed over.
    EXPECT_TRUE(o.body.empty());
  }
  // A compressed reply inside the limit is inflated as before.
  HttpRequest r = get(server.url("/gzip-small"));
  r.maxBodyBytes = 1u << 20;
  Outcome o;
  client.send(r, o.handlers());
  ASSERT_TRUE(pumpPollersUntil([&] { return o.done; }));
  EXPECT_EQ(o.events, (std::vector<std::string>{"status 200", "complete"}));
  // The body is all NUL bytes, so it is compared as a string of known length and not as C text.
  EXPECT_EQ(o.body, std::string(1 + 258 * 100, '\0'));
  EXPECT_EQ(client.inFlight(), 0u);
}
