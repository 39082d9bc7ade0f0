// The computer players' ghosts in the local server's seed data are runs recorded by
// this game's own headless race: each computer track raced with its player's car,
// gas held, to the finish. Run with KESTRUN_RECORD_SEED_GHOSTS=1 to record them anew
// into server/data/ghosts.json; otherwise the committed file is checked against the
// tracks and the ghost format the game replays. The recording takes a few seconds.
#ifdef KESTRUN_SERVER_SEED_DIR
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "context/PhysicsContext.h"
#include "context/UpdateCycleHook.h"
#include "controller/IRaceBus.h"
#include "controller/view/null/NullCarView.h"
#include "controller/view/null/NullRaceClockView.h"
#include "controller/view/null/NullRaceViewFactory.h"
#include "controller/view/null/ScriptedRaceInput.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "core/statemachine/SwitchStateRequestData.h"
#include "core/utils/TrackData.h"
#include "displayextension/TrackMesh.h"
#include "displayextension/TrackMeshPools.h"
#include "factory/DevTrackPartFactory.h"
#include "ghostcar/GhostCarStepList.h"
#include "model/BuildableTrackPart.h"
#include "model/GameRules.h"
#include "model/PlayerModel.h"
#include "model/StaticModelCatalogue.h"
#include "model/TicketModel.h"
#include "model/TrackModel.h"
#include "model/TrackSegmentDefinition.h"
#include "model/car/CarDefinition.h"
#include "model/car/CarModel.h"
#include "controller/ControllerCollection.h"
#include "controller/car/TireController.h"
#include "statemachines/race/RaceStateMachine.h"
#include "support/FakeRaceServer.h"
#include "controller/view/null/NullRaceCinema.h"
#include "trackprocessor/TrackBuildEnvironment.h"

using nlohmann::json;

namespace {

json readSeed(const char* name) {
  std::ifstream in(std::string(KESTRUN_SERVER_SEED_DIR) + "/" + name);
  return json::parse(in, nullptr, false);
}

struct Recorded {
  bool finished = false;
  double time = 0;
  json steps;
};

// One race of a computer player's track with its car, the seed's rules and surfaces,
// driven by held gas until the finish (no clock time-out before the tutorial).
Recorded record(const json& seedPlayer, const json& cars, const json& rules, const json& trackTypes) {
  SimpleUpdateCycle cycle;
  LocalRaceBus bus;
  StaticModelCatalogue catalogue;
  NullRaceViewFactory views;
  NullRaceClockView clock;
  ScriptedRaceInput input;
  FakeRaceServer server;
  FakeRacePopups popups;
  if (!PhysicsContext::Instance()) PhysicsContext::init();
  UpdateCycleHook::set(&cycle);
  PhysicsContext::Instance()->setGravityStrength(rules.value("gravitystrength", 10.0));
  const json generated = DevTrackPartFactory::buildCatalogue();
  for (const auto& p : generated["parts"]["partlist"])
    catalogue.buildableTrackParts[p["id"]] = std::make_shared<BuildableTrackPart>(p);
  TrackBuildEnvironment::trackTypes.clear();
  for (const auto& t : trackTypes) {
    TrackBuildEnvironment::trackTypes.push_back(std::make_shared<TrackSegmentDefinition>(t));
    TrackMeshPools::Instance().createNewPool(
        t["type"], 200, [](const std::string& id) { return std::make_shared<TrackMesh>(id, nullptr); });
  }
  auto player = std::make_shared<PlayerModel>(json{{"_id", "recorder"}, {"trackid", "own"}});
  const json& track = seedPlayer["track"];
  json trackJson = {{"_id", track["_id"]}, {"owner", seedPlayer["_id"]}, {"trackpartids", track["trackpartids"]}};
  const json ticketJson = {{"_id", "seedticket"}};
  auto ticket = std::make_shared<TicketModel>(&ticketJson, &catalogue);
  ticket->setTrack(std::make_shared<TrackModel>(trackJson, &catalogue));
  json carJson;
  for (const auto& c : cars)
    if (c["carid"] == seedPlayer["car"]) carJson = c;
  carJson["id"] = "car_" + seedPlayer["_id"].get<std::string>();
  ticket->setCarDef(CarDefinition::fromObject(&carJson));
  auto racing = std::make_shared<RacingStateData>();
  racing->ticket = ticket;

  RaceEnvironment env;
  env.services.bus = &bus;
  env.services.requestSwitch = [](const std::string& t, std::any d) {
    StateMachineDispatcher::Instance().sendSwitchStateRequest(t, std::move(d));
  };
  env.services.isTutorialSequenceFinished = [](const std::string&) { return false; };
  env.physics = PhysicsContext::Instance();
  env.input = &input;
  env.views = &views;
  env.clockView = &clock;
  env.popups = &popups;
  env.server = &server;
  env.rules = std::make_shared<GameRules>(rules);
  env.makeCinema = [&views](std::shared_ptr<TrackModel> t, CarModel&) {
    return std::make_unique<NullRaceCinema>(*t, views);
  };
  env.makeCarView = [](CarModel& car) { return std::make_unique<NullCarView>(car); };
  env.player = [&player] { return player; };
  env.setPlayer = [&player](std::shared_ptr<PlayerModel> p) { player = std::move(p); };
  env.preloadTicket = [](const std::optional<std::string>&) {};
  env.showResults = [](std::shared_ptr<FinishedRaceData>) {};

  Recorded out;
  {
    input.accelerating = true;
    auto machine = StateMachine::make<RaceStateMachine>(std::move(racing), std::move(env));
    std::vector<std::string> asked;
    auto listener = StateMachineDispatcher::Instance().addEventListener(
        StateMachineDispatcher::SWITCH_STATE_REQUEST, [&asked](platform::Event& e) {
          if (const auto* r = std::any_cast<SwitchStateRequestData>(&e.data)) asked.push_back(r->transition());
        });
    int f = 0;
    for (; f < 60 * 300 && server.requests.empty(); ++f) {
      // The driver: gas on the ground; in the air, brake while the nose points more
      // than 0.6 rad up, which tips the car forward for the landing.
      CarModel* car = machine->sharedIngameData().carModel.get();
      auto* cc = machine->sharedIngameData().controllerCollection.get();
      bool air = cc && cc->tireController() && cc->tireController()->groundContactCounter() == 0;
      bool noseUp = car && -car->chassisAngle() >= 0.6;
      input.braking = air && noseUp;
      input.accelerating = !input.braking;
      cycle.runFrame(SimpleUpdateCycle::FRAME_STEP);
    }
    StateMachineDispatcher::Instance().removeEventListener(listener);
    if (server.requests.empty()) {
      CarModel* car = machine->sharedIngameData().carModel.get();
      std::cout << seedPlayer["_id"] << ": no finish after " << f << " frames, stuck at x = "
                << (car ? car->bodyPixelX() / 30 : -1) << " m after " << asked.size() / 2 << " revives\n";
    }
    if (!server.requests.empty() && server.requests[0]["op"] != "finishrace")
      ADD_FAILURE() << "unexpected " << server.requests[0].dump().substr(0, 200);
    if (!server.requests.empty() && server.requests[0]["op"] == "finishrace") {
      out.finished = true;
      out.time = server.requests[0]["mytime"];
      out.steps = server.requests[0]["ghost"]["steps"];
    }
    machine->shutDown();
  }
  TrackMeshPools::Instance().clear();
  TrackBuildEnvironment::trackTypes.clear();
  UpdateCycleHook::set(nullptr);
  return out;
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

TEST(SeedGhosts, ComputerGhostsAreRecordedRunsOfTheirTracks) {
  const json players = readSeed("players.json");
  const json cars = readSeed("cars.json");
  const json rules = readSeed("rules.json");
  const json trackTypes = readSeed("tracktypes.json");
  ASSERT_TRUE(players.is_array() && cars.is_array() && rules.is_object() && trackTypes.is_array());
  const char* recordEnv = std::getenv("KESTRUN_RECORD_SEED_GHOSTS");
  if (recordEnv && *recordEnv) {
    json out = json::object();
    for (const auto& p : players) {
      Recorded r = record(p, cars, rules, trackTypes);
      // A track whose parts need gadgets the headless race does not build (gravity
      // modifiers, walls, boosters) cannot be driven to its finish here.
      if (!r.finished) continue;
      out[p["_id"].get<std::string>()] = json{
          {"trackpartids", p["track"]["trackpartids"]}, {"car", p["car"]}, {"mytime", r.time}, {"steps", r.steps}};
    }
    std::ofstream file(std::string(KESTRUN_SERVER_SEED_DIR) + "/ghosts.json");
    file << out.dump() << "\n";
    return;
  }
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
