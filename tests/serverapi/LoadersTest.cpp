/*
 * Runs the car and track loaders against a scripted server and checks the order of requests, when
 * the completion callback runs and what ends up in the game context. Cars are fetched one at a
 * time from the end of the id list, each reply leading to the next request. A new batch takes over
 * from one still running. The last test needs no server and covers lookups alone.
 */
#include <string>
#include <vector>

#include "ClientFixture.h"
#include "model/TrackModel.h"
#include "model/TrackSegmentDefinition.h"
#include "model/car/CarDefinition.h"
#include "serverapi/CarLoader.h"
#include "serverapi/TrackLoader.h"

using nlohmann::json;

class LoadersTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // The session id is part of the request path, so it has to match the /player/s9/ paths
    // scripted here.
    api->setSessionId("s9");
    // Each car reply names the car asked for.
    server.on("/player/s9/getcar", [](const ScriptedServer::Seen& seen, int) {
      const std::string id = seen.body.value("id", "");
      return ScriptedServer::Reply{200, json{{"_id", id}, {"carid", "car-" + id}}.dump()};
    });
  }
  // Ids in the order the server received them, which is how the tests see the loading order.
  std::vector<std::string> carRequests() const {
    std::vector<std::string> ids;
    for (const auto& s : server.seen())
      if (s.path == "/player/s9/getcar") ids.push_back(s.body.value("id", ""));
    return ids;
  }
  GameContext& ctx() { return *GameContext::Instance(); }
};

TEST_F(LoadersTest, CarsLoadFromTheEndOfTheListOneAfterAnother) {
  int finished = 0;
  ctx().carLoader().loadCars({"A", "B", "C"}, [&] { finished++; });
  EXPECT_EQ(api->queueLength(), 1u) << "the next car is asked for only after the reply";
  ASSERT_TRUE(pumpQueue());
  EXPECT_EQ(carRequests(), (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_EQ(finished, 1);
  ASSERT_EQ(ctx().carDefinitions().size(), 3u);
  EXPECT_EQ(ctx().carDefinitions()["B"]->carId(), "car-B");
}

// Nothing is pumped here: the callback has to run inside loadCars itself.
TEST_F(LoadersTest, EmptyListCallsBackBeforeReturningAndSendsNothing) {
  int finished = 0;
  ctx().carLoader().loadCars({}, [&] { finished++; });
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(api->queueLength(), 0u);
  EXPECT_TRUE(server.seen().empty());
}

// B is already requested when the second batch starts. Its reply is kept, but A is never asked for
// and the first batch's callback never runs, leaving B and X as the only requests.
TEST_F(LoadersTest, NewBatchReplacesTheRunningOne) {
  int first = 0, second = 0;
  ctx().carLoader().loadCars({"A", "B"}, [&] { first++; });
  ctx().carLoader().loadCars({"X"}, [&] { second++; });
  ASSERT_TRUE(pumpQueue());
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(carRequests(), (std::vector<std::string>{"B", "X"}));
  EXPECT_EQ(ctx().carDefinitions().count("B"), 1u) << "the old batch's reply in flight is still stored";
}

TEST_F(LoadersTest, ReloadedCarReplacesTheEntry) {
  // Holding the old definition keeps its address in use, so the new one cannot compare equal by
  // chance.
  auto old = std::make_shared<CarDefinition>();
  ctx().carDefinitions()["A"] = old;
  ctx().carLoader().loadCars({"A"}, nullptr);
  ASSERT_TRUE(pumpQueue());
  EXPECT_NE(ctx().carDefinitions()["A"], old);
}

TEST_F(LoadersTest, TrackLoadsIntoTheCatalogueByItsId) {
  server.onJson("/player/s9/gettrack", R"({"_id":"t7","name":"Hills"})");
  auto earlier = std::make_shared<TrackModel>();
  // An entry already under the same id, to show that loading replaces it.
  ctx().trackModels()["t7"] = earlier;
  std::shared_ptr<TrackModel> got;
  TrackLoader::loadTrack("t7", 10, [&](std::shared_ptr<TrackModel> t) { got = std::move(t); });
  ASSERT_TRUE(pumpQueue());
  ASSERT_TRUE(got);
  EXPECT_EQ(got->uid(), "t7");
  // The callback receives the very object stored in the catalogue, not a copy.
  EXPECT_EQ(ctx().trackModels()["t7"], got);
  ASSERT_EQ(server.seen().size(), 1u);
  EXPECT_EQ(server.seen()[0].body["id"], "t7");
  EXPECT_EQ(server.seen()[0].body["ghostcount"], 10);
}

TEST_F(LoadersTest, CatalogueLookupsAndSegmentTypeOrder) {
  EXPECT_EQ(ModelCatalogue::current(), GameContext::Instance());
  EXPECT_EQ(ctx().getTrackSegmentDefinition("ice"), nullptr);
  // Two definitions share one type; the lookup must return the first in the list, the one with
  // friction 0.1.
  auto types = TrackSegmentDefinition::readList(
      json::array({{{"type", "ice"}, {"friction", 0.1}}, {{"type", "ice"}, {"friction", 0.9}}}));
  ctx().trackTypes() = types;
  ASSERT_TRUE(ctx().getTrackSegmentDefinition("ice"));
  EXPECT_EQ(ctx().getTrackSegmentDefinition("ice"), types[0]);
}
