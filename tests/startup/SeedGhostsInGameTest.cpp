// The computer players' ghosts in the local server's seed data are runs of
// this game's own race in the running game: each computer track as the game
// builds it (every gadget), raced in its player's car as the seed data
// describes it, driven by the game's player-like driver to the finish. The
// test races them again and fails when the committed recordings are not what
// the race gives now (a seed track, car or catalogue part changed without
// recording them again). KESTRUN_RECORD_SEED_GHOSTS=1 writes them anew into
// server/data/ghosts.json.
#include <cstdlib>
#include <fstream>
#include <set>

#include "RaceInGameFixture.h"
#include "controller/ControllerCollection.h"
#include "controller/GhostCarController.h"
#include "controller/RaceTimeController.h"

namespace {
nlohmann::json readSeed(const char* name) {
  std::ifstream in(std::string(KESTRUN_SERVER_SEED_DIR) + "/" + name);
  return nlohmann::json::parse(in, nullptr, false);
}
}  // namespace

TEST_F(RaceInGame, SeedGhostsAreTheGamesOwnRunsOfTheComputerTracksInTheirCars) {
  startRepeatableGame();
  if (HasFatalFailure()) return;
  const nlohmann::json players = readSeed("players.json"), cars = readSeed("cars.json");
  ASSERT_TRUE(players.is_array() && cars.is_array());
  const char* recordEnv = std::getenv("KESTRUN_RECORD_SEED_GHOSTS");
  const bool recording = recordEnv && *recordEnv;
  const nlohmann::json committed = recording ? nlohmann::json::object() : readSeed("ghosts.json");
  ASSERT_TRUE(committed.is_object()) << "server/data/ghosts.json";
  nlohmann::json out = nlohmann::json::object();
  std::set<std::string> finishedNow;
  for (const auto& p : players) {
    const std::string id = p["_id"];
    nlohmann::json carJson;
    for (const auto& c : cars)
      if (c["carid"] == p["car"]) carJson = c;
    ASSERT_FALSE(carJson.is_null()) << id;
    enterTestDrive(p["track"]["trackpartids"], carJson);
    if (HasFatalFailure()) return;
    const TrackData& data = *race()->sharedIngameData().racingStateData->ticket->track()->trackData();
    const double finishX = data.getDetailVertsForIndex(data.detailSegmentCount() - 1).front()->x;
    RaceDriver driver(RaceDriver::arrowKeys(loop->stage()));
    runUntil(
        [&] {
          return !race() || race()->currentState() == race()->finish() || race()->currentState() == race()->results();
        },
        300, [&] { driver.drive(race()); });
    driver.release();
    ASSERT_NE(race(), nullptr) << id << ": the race ended on its own";
    const bool finished = race()->currentState() == race()->finish() || race()->currentState() == race()->results();
    auto& cc = *race()->sharedIngameData().controllerCollection;
    const double time = cc.raceTimeController()->raceTime();
    const nlohmann::json steps = cc.ghostCarController()->getRecordAsObject().value("steps", nlohmann::json::array());
    request("gsm_main");
    ASSERT_TRUE(runUntil([&] { return inState("MainState"); }));
    std::printf("%s: %s after %.2f s\n", id.c_str(), finished ? "finished" : "no finish", time);
    if (!finished) continue;  // a track the driver does not get through has no recorded ghost
    finishedNow.insert(id);
    const nlohmann::json run = {
        {"trackpartids", p["track"]["trackpartids"]}, {"car", p["car"]}, {"mytime", time}, {"steps", steps}};
    if (recording) {
      out[id] = run;
      continue;
    }
    ASSERT_TRUE(committed.contains(id)) << id << " finishes now: record the seed ghosts anew";
    const nlohmann::json& g = committed[id];
    EXPECT_EQ(g["trackpartids"], p["track"]["trackpartids"]) << id << ": recorded on another track";
    EXPECT_EQ(g["car"], p["car"]) << id << ": recorded in another car";
    EXPECT_NEAR(g["mytime"].get<double>(), time, 0.05)
        << id << ": the race gives another run now: record the seed ghosts anew";
    // The recorded run ends past the track's finish line, with the wheels as
    // far apart as the car record has them.
    ASSERT_FALSE(g["steps"].empty()) << id;
    double front = -1e9;  // the front wheel's centre
    for (const auto& w : g["steps"].back()["t"])
      front = std::max(front, w["x"].get<double>() / PhysicsContext::WORLD_SCALE);
    const auto& tires = carJson["tires"];
    EXPECT_GT(front + tires[1]["b2radius"].get<double>(), finishX) << id << ": the run ends before the finish line";
    ASSERT_EQ(tires.size(), 2u);
    const double wheelbase = std::abs(tires[1]["bodypos"]["x"].get<double>() - tires[0]["bodypos"]["x"].get<double>());
    const auto& first = g["steps"].front()["t"];
    ASSERT_EQ(first.size(), 2u) << id;
    const double apart = std::hypot(first[1]["x"].get<double>() - first[0]["x"].get<double>(),
                                    first[1]["y"].get<double>() - first[0]["y"].get<double>()) /
                         PhysicsContext::WORLD_SCALE;
    EXPECT_NEAR(apart, wheelbase, 0.15) << id << ": recorded in a car whose wheels stand otherwise";
  }
  if (recording) {
    std::ofstream(std::string(KESTRUN_SERVER_SEED_DIR) + "/ghosts.json") << out.dump() << "\n";
    return;
  }
  for (const auto& [id, g] : committed.items())
    EXPECT_TRUE(finishedNow.count(id)) << id << ": its recorded run is not one the race gives now";
  EXPECT_GE(committed.size(), 3u);
  EXPECT_TRUE(committed.contains("cpu_rusty")) << "the newcomer's first opponent has no recorded ghost";
}
