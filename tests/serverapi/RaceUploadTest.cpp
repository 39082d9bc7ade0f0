/*
 * Covers what the client does around a race: fetching a ticket, sending the finish and uploading
 * the ghost recording in batches. The finish reply ties these together, since its ghostid decides
 * whether an upload starts and its updated track says where the upload goes. Tests start an
 * action, pump until a condition holds and then compare the requests the server saw. Uploaders are
 * watched through weak pointers, because an upload owns itself and its end shows only in the
 * object's disappearance.
 */
#include <gtest/gtest.h>

#include "ApiFixture.h"
#include "ghostcar/GhostCarStepList.h"
#include "model/FinishedParamsModel.h"
#include "model/PlayerModel.h"
#include "model/TicketModel.h"
#include "serverapi/GhostCarUploader.h"
#include "serverapi/RaceServerResult.h"
#include "serverapi/ServerAPI.h"
#include "serverapi/TicketLoader.h"
#include "serverapi/TrackFinisher.h"

using nlohmann::json;

namespace {
// Builds a recording in which step i has x equal to i, so a test can tell from a batch's content
// which step it starts with.
json recording(int steps) {
  json list = json::array();
  for (int i = 0; i < steps; ++i) {
    json pose{{"x", i}, {"y", -i}, {"r", 0.5}, {"rv", 0}};
    list.push_back({{"b", pose}, {"t", json::array({pose, pose})}, {"s", i * 0.25}});
  }
  return json{{"steps", list}};
}
}  // namespace

// Logs in with session s1, which is why that id appears in the paths, and counts the loading
// events the client raises.
class RaceUploadTest : public ApiFixture {
 protected:
  RaceUploadTest() : ApiFixture("s1") {}
  void SetUp() override {
    ApiFixture::SetUp();
    api->addEventListener(ServerAPI::IS_LOADING, [this](platform::Event&) { loadingEvents++; });
  }
  // Filters the ghost uploads out of all requests and keeps their order, as a finish request may
  // come before them.
  std::vector<ScriptedServer::Seen> batches() const {
    std::vector<ScriptedServer::Seen> out;
    for (auto& s : server.seen()) {
      if (s.path == "/player/s1/appendghost") out.push_back(s);
    }
    return out;
  }

  int loadingEvents = 0;
};

struct BatchCase {
  int steps;
  // Expected number of steps in each batch, in sending order; its length is the expected number of
  // requests.
  std::vector<size_t> sizes;
};
// GoogleTest picks this overload by its name and parameter type, so a failing case is reported as
// "250 steps" and not as raw bytes.
void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.steps << " steps"; }

class GhostBatchTest : public RaceUploadTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(GhostBatchTest, UploadsInBatchesWithFinalOnTheLast) {
  const BatchCase& c = GetParam();
  json rec = recording(c.steps);
  GhostCarStepList ghost(&rec);
  auto uploader = std::make_shared<GhostCarUploader>(ghost);
  uploader->startUpload("track9", "ghost7");
  std::weak_ptr<GhostCarUploader> weak = uploader;
  uploader.reset();  // the upload keeps itself alive
  // The uploader is released once its last batch is done, so expiry doubles as the signal that all
  // requests were sent.
  ASSERT_TRUE(pumpUntil([&] { return weak.expired(); }));
  auto sent = batches();
  ASSERT_EQ(sent.size(), c.sizes.size());
  for (size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(sent[i].body["steps"].size(), c.sizes[i]);
    // True for the last index alone: with three batches the flags are false, false, true.
    EXPECT_EQ(sent[i].body["final"], i + 1 == sent.size());
    EXPECT_EQ(sent[i].body["trackid"], "track9");
    EXPECT_EQ(sent[i].body["ghostid"], "ghost7");
    EXPECT_FALSE(sent[i].body.contains("clientversion"));
  }
  // A recording without steps still sends a batch, but its list is empty and has no first element
  // to look at.
  if (c.steps > 0) {
    EXPECT_EQ(sent.front().body["steps"][0]["b"]["x"], 0);
  }
  EXPECT_EQ(loadingEvents, 0) << "batches are silent and unqueued";
}

// Batches hold up to 100 steps, and one with fewer closes the upload. So 250 gives 100, 100 and
// 50, while 200 needs an empty third batch because a full one is never final; 0 sends just that
// empty one.
INSTANTIATE_TEST_SUITE_P(Batches, GhostBatchTest,
                         ::testing::Values(BatchCase{250, {100, 100, 50}}, BatchCase{200, {100, 100, 0}},
                                           BatchCase{0, {0}}, BatchCase{99, {99}}));

TEST_F(RaceUploadTest, FailedBatchDropsTheRestWithoutServerErrorSwitch) {
  server.on("/player/s1/appendghost", [](const ScriptedServer::Seen&, int call) {
    // The call index starts at 0, so the first batch is accepted and every later request, retries
    // included, fails.
    return ScriptedServer::Reply{call == 0 ? 200 : 500, "{}"};
  });
  // With 250 steps a third batch would be due, but the 5 requests counted below are used up by the
  // first batch and the tries of the second.
  json rec = recording(250);
  GhostCarStepList ghost(&rec);
  auto uploader = std::make_shared<GhostCarUploader>(ghost);
  uploader->startUpload("t", "g");
  std::weak_ptr<GhostCarUploader> weak = uploader;
  uploader.reset();
  ASSERT_TRUE(pumpUntil([&] { return weak.expired(); }));
  EXPECT_EQ(server.count("/player/s1/appendghost"), 1 + 4);  // first ok, second tried 4 times
  EXPECT_EQ(switches, 0);
}

// The game taken down with an upload going: the client's take-down ends the
// upload, and no uploader outlives it.
TEST_F(RaceUploadTest, TakingTheClientDownEndsTheUploadsGoing) {
  server.on("/player/s1/appendghost", [](const ScriptedServer::Seen&, int) {
    ScriptedServer::Reply r{200, "{}"};
    r.trickleMs = 2000;  // the batch is still in flight when the client goes
    return r;
  });
  json rec = recording(250);
  GhostCarStepList ghost(&rec);
  std::vector<std::weak_ptr<GhostCarUploader>> going;
  for (const char* track : {"t1", "t2"}) {
    auto uploader = std::make_shared<GhostCarUploader>(ghost);
    uploader->startUpload(track, "g");
    // Only a weak pointer is kept; the shared one ends with the loop pass, so from here on the
    // running upload alone keeps the uploader alive.
    going.push_back(uploader);
  }
  ASSERT_TRUE(pumpUntil([&] { return server.count("/player/s1/appendghost") == 2; }));
  ServerAPI::destroyInstance();
  // Nothing is pumped after the take-down, so the uploaders must already be released when
  // destroyInstance returns.
  for (const auto& weak : going) EXPECT_TRUE(weak.expired());
}

namespace {
// A full finish reply: the ghostid asks for an upload, and the id of updatedTrack becomes the
// trackid of its batches.
const char* kFinishReply = R"({
  "loot": {"targetLoot": {"currencyA": 10}, "rating": 2},
  "player": {"_id": "p1", "playername": "Ann", "level": 3},
  "updatedTrack": {"_id": "track5", "trackpartids": []},
  "ghostid": "gh1"})";
}

TEST_F(RaceUploadTest, FinishWithGhostIdUploadsToTheUpdatedTrack) {
  server.onJson("/player/s1/finishrace", kFinishReply);
  json rec = recording(3);
  GhostCarStepList ghost(&rec);
  TrackFinisher& f = api->trackFinisher();
  f.sendFinish("ticket1", 12.5, "car1", ghost, json{{"frontflips", 1}});
  std::shared_ptr<RaceServerResult> got;
  // Asked before the reply has been pumped in, so the callback is stored and the loading event is
  // raised at once.
  f.tellMeWhenItsDone([&](std::shared_ptr<RaceServerResult> r) { got = r; });
  EXPECT_EQ(loadingEvents, 1) << "waiting before the reply shows the blocker";
  ASSERT_TRUE(pumpUntil([&] { return got && server.count("/player/s1/appendghost") == 1; }));
  EXPECT_EQ(got->newPlayerModel->id(), "p1");
  ASSERT_TRUE(got->ghostId.has_value());
  // The finish is the first request, because the upload can't start until its reply has brought
  // the ghostid.
  auto finish = server.seen().front();
  EXPECT_EQ(finish.body["mytime"], 12.5);
  EXPECT_EQ(finish.body["ticketid"], "ticket1");
  EXPECT_EQ(finish.body["carid"], "car1");
  EXPECT_EQ(finish.body["styles"]["frontflips"], 1);
  EXPECT_EQ(batches().front().body["trackid"], "track5");
}

TEST_F(RaceUploadTest, ResultHeldUntilAskedAndNoUploadWithoutGhostId) {
  server.onJson("/player/s1/finishtutorial", R"({"loot": {}, "player": {"_id": "p1"}})");
  TrackFinisher& f = api->trackFinisher();
  f.sendFinishTutorial("tut1", 9, json::object());
  // No callback is registered yet, so the finisher itself has to keep the result until someone
  // asks for it.
  ASSERT_TRUE(pumpUntil([&] { return f.result() != nullptr; }));
  int before = loadingEvents;
  std::shared_ptr<RaceServerResult> got;
  f.tellMeWhenItsDone([&](std::shared_ptr<RaceServerResult> r) { got = r; });
  // Already set without further pumping: a waiting result is delivered inside the
  // tellMeWhenItsDone call.
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(loadingEvents, before) << "a result already there raises no loading event";
  EXPECT_EQ(server.count("/player/s1/appendghost"), 0);
}

TEST_F(RaceUploadTest, FinishReplyWithoutPlayerIsAFailedRequest) {
  server.onJson("/player/s1/finishrace", R"({"loot": {}})");
  json rec = recording(1);
  GhostCarStepList ghost(&rec);
  api->trackFinisher().sendFinish("t", 1, "c", ghost, json::object());
  bool called = false;
  api->trackFinisher().tellMeWhenItsDone([&](std::shared_ptr<RaceServerResult>) { called = true; });
  // The reply has status 200 but lacks the player, so it goes down the error path. The switch is
  // the signal to wait for, since the callback must stay silent.
  ASSERT_TRUE(pumpUntil([&] { return switches == 1; }));
  EXPECT_FALSE(called);
}

TEST_F(RaceUploadTest, TicketLoaderNewestCallerTakesARandomDrawAndLastTicketIsReused) {
  server.onJson("/player/s1/getrandomticket", R"({"_id": "T1", "outcome": {"currencyA": 55}})");
  std::shared_ptr<TicketModel> first, second, third;
  TicketLoader& loader = api->ticketLoader();
  loader.loadTicket(std::nullopt, true, [&](std::shared_ptr<TicketModel> t) { first = t; });
  // Asks while the random draw is still under way. Its callback replaces the first one, and with
  // false as second argument it accepts T1 although it named T0.
  loader.loadTicket(std::string("T0"), false, [&](std::shared_ptr<TicketModel> t) { second = t; });
  ASSERT_TRUE(pumpUntil([&] { return second != nullptr; }));
  EXPECT_EQ(first, nullptr) << "only the newest caller is served";
  EXPECT_EQ(*second->id(), "T1");
  EXPECT_EQ(server.count("/player/s1/getrandomticket"), 1);
  loader.loadTicket(std::string("T1"), false, [&](std::shared_ptr<TicketModel> t) { third = t; });
  // Compares pointers right after the call: the same ticket object is passed on, and the request
  // count below stays at one.
  EXPECT_EQ(third, second) << "the last ticket is handed out at once";
  EXPECT_EQ(server.seen().size(), 1u);
}

TEST_F(RaceUploadTest, TicketLoaderNeverHandsOutAnotherNamedTicket) {
  server.on("/player/s1/getticketdata", [](const ScriptedServer::Seen& s, int) {
    // Echoes the requested id, so a ticket reveals which of the two requests it answers.
    return ScriptedServer::Reply{200, json{{"_id", s.body["id"]}}.dump()};
  });
  std::shared_ptr<TicketModel> got;
  TicketLoader& loader = api->ticketLoader();
  loader.loadTicket(std::string("A"), true, [](std::shared_ptr<TicketModel>) {});
  // With true, B must not be served by the request already running for A. The wait ends at the
  // first ticket handed over, so a wrong one would be caught.
  loader.loadTicket(std::string("B"), true, [&](std::shared_ptr<TicketModel> t) { got = t; });
  ASSERT_TRUE(pumpUntil([&] { return got != nullptr; }));
  EXPECT_EQ(*got->id(), "B");
}
