// The computer players' ghosts in the local server's seed data (recorded by the
// game's own race in the running game: tests/startup/SeedGhostsInGameTest.cpp)
// in the ghost format the game replays: a step every 0.25 s of race time up to
// the finish, poses of the body and the wheels only.
#ifdef KESTRUN_SERVER_SEED_DIR
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ghostcar/GhostCarStepList.h"

using nlohmann::json;

namespace {

json readSeed(const char* name) {
  std::ifstream in(std::string(KESTRUN_SERVER_SEED_DIR) + "/" + name);
  return json::parse(in, nullptr, false);
}

bool poseShape(const json& p) {
  if (!p.is_object() || p.size() > 4) return false;
  for (auto it = p.begin(); it != p.end(); ++it)
    if ((it.key() != "x" && it.key() != "y" && it.key() != "r" && it.key() != "rv") ||
        !(it->is_number() || it->is_null()))
      return false;
  return true;
}

}  // namespace

TEST(SeedGhosts, ComputerGhostsAreRunsInTheGhostFormat) {
  const json players = readSeed("players.json");
  const json cars = readSeed("cars.json");
  const json rules = readSeed("rules.json");
  const json trackTypes = readSeed("tracktypes.json");
  ASSERT_TRUE(players.is_array() && cars.is_array() && rules.is_object() && trackTypes.is_array());
  const json ghosts = readSeed("ghosts.json");
  ASSERT_TRUE(ghosts.is_object()) << "server/data/ghosts.json";
  int recorded = 0;
  for (const auto& p : players) {
    const std::string id = p["_id"];
    if (!ghosts.contains(id)) continue;
    ++recorded;
    const json& g = ghosts[id];
    EXPECT_EQ(g["trackpartids"], p["track"]["trackpartids"]) << id << ": recorded on another track";
    EXPECT_EQ(g["car"], p["car"]) << id;
    const json& steps = g["steps"];
    // A step every 0.25 s of race time up to the finish, whose forced last step
    // carries the race time.
    double time = g["mytime"];
    ASSERT_GT(steps.size(), 20u) << id;
    EXPECT_NEAR(static_cast<double>(steps.size()), time / 0.25 + 1, 2.0) << id;
    EXPECT_DOUBLE_EQ(steps.back()["s"].get<double>(), time) << id;
    for (const auto& s : steps) {
      ASSERT_TRUE(poseShape(s["b"])) << id << " " << s.dump();
      ASSERT_LE(s["t"].size(), 8u);
      for (const auto& t : s["t"]) ASSERT_TRUE(poseShape(t)) << id;
    }
    // The game reads it as a ghost it can replay.
    json stored = {{"steps", steps}};
    GhostCarStepList list(&stored);
    EXPECT_TRUE(list.head() != nullptr) << id;
  }
  EXPECT_GE(recorded, 3);
}
#endif
