// One racing frame of the simulation: the world's step with its contact
// dispatch and pose copy, then the car's controllers and ten ghosts, for a
// small test car on the longest legal track. Compare the time per frame
// with the 16.7 ms frame budget.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include "context/PhysicsContext.h"
#include "core/utils/TrackData.h"
#include "displayextension/TrackMesh.h"
#include "displayextension/TrackMeshPools.h"
#include "LongestLegalTrack.h"
#include "model/BuildableTrackPart.h"
#include "model/ItemCollection.h"
#include "model/TrackSegmentDefinition.h"
#include "trackprocessor/TrackBuildEnvironment.h"
#include "trackprocessor/TrackConstruction.h"
#include "context/UpdateCycleHook.h"
#include "controller/ControllerCollection.h"
#include "controller/GhostCarController.h"
#include "controller/car/AccelerationController.h"
#include "controller/car/CarPlacement.h"
#include "controller/car/DriveParameters.h"
#include "controller/car/RotationController.h"
#include "controller/view/null/NullCarView.h"
#include "controller/view/null/NullRaceClockView.h"
#include "factory/CarFactory.h"
#include "model/car/CarDefinition.h"
#include "model/car/CarModel.h"
#include "controller/view/null/NullRaceViewFactory.h"
#include "model/TrackModel.h"
#include "model/physics/TrackPartUserData.h"
#include "controller/IRaceBus.h"

namespace {
// The cycle, the car and the controllers all advance by this one step, so a measured frame moves
// them through the same span of time.
constexpr double kStep = SimpleUpdateCycle::FRAME_STEP;

// Serves twice: as the driven car's definition and as the car stored with each ghost. Its two
// tires are why a ghost sample holds two wheel poses.
const char* kCar = R"({"_id": "car9", "carid": "bench",
  "body": {"animationsteps": 8, "bodydensity": 1, "bodyfriction": 0.6, "bodyrestitution": 0.1,
           "rotationforce": 100,
           "b2verts": [{"x": -1.5, "y": -0.5}, {"x": 1.5, "y": -0.5}, {"x": 1.5, "y": 0.5}, {"x": -1.5, "y": 0.5}]},
  "engine": {"maxpower": 60, "accpersecond": 30, "enginebrake": 0.98, "minheadstart": 40, "maxheadstart": 50},
  "brakes": {"brakepower": 0.9}, "axles": {"tirerestitution": 0.1},
  "tires": [{"tireid": "rear", "bodypos": {"x": -1.2, "y": 1.0}, "density": 1, "friction": 2, "b2radius": 0.5, "accellerates": true, "brakes": true},
            {"tireid": "front", "bodypos": {"x": 1.2, "y": 1.0}, "density": 1, "friction": 2, "b2radius": 0.5, "accellerates": false, "brakes": true}]})";

// The longest legal track: every catalogue part as often as a track may
// hold it, built through both construction passes.
struct LongestTrack : LongestLegalTrack {
  // Fills process-wide state that the construction reads, so it must run before a track is built.
  // The types are appended, and a second instance would list each of them twice.
  LongestTrack() {
    TrackBuildEnvironment::availableItems = std::make_shared<ItemCollection>(gadgetItems({{"value", 1}}));
    for (const char* t : {"street", "grass", "dirt", "snow", "ice", "prem"}) {
      TrackBuildEnvironment::trackTypes.push_back(
          std::make_shared<TrackSegmentDefinition>(nlohmann::json{{"type", t}, {"friction", 2}}));
      TrackMeshPools::Instance().createNewPool(
          t, 200, [](const std::string& id) { return std::make_shared<TrackMesh>(id, nullptr); });
    }
  }
};

// Ten stored ghosts of ten minutes each (four samples a second).
nlohmann::json tenGhosts() {
  // Every ghost rides the same flat line at 300 units a second: sample 4 is at t = 1, x = 300, and
  // the last, 2399, at t = 599.75. Only the name and the finishing time (600 to 609) differ.
  nlohmann::json ghosts = nlohmann::json::array();
  const auto car = nlohmann::json::parse(kCar);
  for (int g = 0; g < 10; ++g) {
    nlohmann::json steps = nlohmann::json::array();
    for (int i = 0; i < 2400; ++i) {
      const double t = 0.25 * i;
      nlohmann::json wheels = nlohmann::json::array();
      for (int w = 0; w < 2; ++w) wheels.push_back({{"x", 300 * t + w}, {"y", 0}, {"r", 0}, {"rv", 20}});
      steps.push_back({{"b", {{"x", 300 * t}, {"y", 0}, {"r", 0}, {"rv", 0}}}, {"t", wheels}, {"s", t}});
    }
    ghosts.push_back(
        {{"ghost", {{"steps", steps}, {"cbm", car}}}, {"playername", "g" + std::to_string(g)}, {"mytime", 600 + g}});
  }
  return ghosts;
}
}  // namespace

// The library may call this several times while it looks for an iteration count, so all setup and
// teardown repeats outside the timed loop. The physics context and the static track data outlive a
// call; the rest is built anew.
static void BM_RaceFrame_PhysicsAndControllers(benchmark::State& state) {
  if (!PhysicsContext::Instance()) PhysicsContext::init();
  SimpleUpdateCycle cycle;
  // The hook holds a pointer to a local, so it has to be cleared before this function returns.
  UpdateCycleHook::set(&cycle);
  PhysicsContext& ctx = *PhysicsContext::Instance();
  ctx.setGravityStrength(10);
  ctx.startPhysics(false);
  static LongestTrack longest;
  TrackData trackData(6, longest.ids, longest.catalogue);
  TrackConstruction build(trackData, false, true);
  bool built = false;
  // Construction reports its end through the callback, so frames are pumped by hand until the flag
  // is set; the car's start position is read only after that.
  build.start([&](const auto&) { built = true; });
  while (!built) cycle.runFrame(kStep);
  ctx.toggleUpdating(true);
  const Vec2 start = trackData.getCarStartPosition();

  const auto j = nlohmann::json::parse(kCar);
  auto def = CarDefinition::fromObject(&j);
  auto car = CarFactory::createCar(ctx, start.x, start.y, def);
  NullCarView view(*car);
  LocalRaceBus bus;
  RaceServices services;
  services.bus = &bus;
  NullRaceClockView clock;
  NullRaceViewFactory views;
  const nlohmann::json trackJson = {{"_id", "bench"}, {"ghostcars", tenGhosts()}};
  TrackModel track(&trackJson, nullptr);
  ControllerCollection controllers;
  ControllerCollectionSetup setup;
  setup.car = car.get();
  setup.physics = &ctx;
  setup.services = services;
  setup.drive = driveParametersFrom(*def);
  setup.rotationForce = 100;
  // Far beyond the time any run simulates, so that the limit does not end the race in
  // mid-measurement.
  setup.maxRacingTime = 1e9;
  setup.clockView = &clock;
  setup.track = &track;
  setup.trackView = &views;
  setup.views = &views;
  controllers.initController(setup);
  controllers.initCarViewAdapters();
  // Sixty direct steps of 0.05, 3 in all, let the car drop onto the track untimed; the controllers
  // do not run yet.
  for (int i = 0; i < 60; ++i) ctx.updateOnce(0.05);
  controllers.ghostCarController()->startRecording();
  state.counters["ghosts"] = static_cast<double>(controllers.ghostCarController()->players().size());

  int frame = 0;
  // Stops 20 short of the track's right edge: with a maximum x of 1000 the car turns back past
  // 980.
  const float trackEnd = static_cast<float>(trackData.max().x - 20);
  for (auto _ : state) {
    // The world steps first, so what the gas and the rotation apply to the car below is felt in
    // the next frame's step. Both are called every frame, as if the keys were held down.
    cycle.runFrame(kStep);
    controllers.accellerationController()->accellerate();
    controllers.rotationController()->accellerate();
    car->update(kStep);
    controllers.updateStateLessController(kStep);
    controllers.updateGameNotFinishedControllers(kStep);
    controllers.updateGameRunningControllers(kStep);
    ++frame;
    // Back to the start before the track ends, so every frame drives on track.
    if (car->carBody()->GetPosition().x > trackEnd) {
      // The track's height is looked up for the points asked about, so the car is set down on the
      // surface. This jump falls inside the timed loop and counts towards the mean.
      CarPlacement::headStartTeleport(*car->carBody(), car->axleDatas(), start.x, start.y, [&](double x, double y) {
        return trackData.findYTrackPosition(Vec2{x, y});
      });
    }
  }
  state.counters["frames"] = frame;
  // Read while the car and the track still exist, since the disposals below come next.
  state.counters["track_bodies"] = static_cast<double>(ctx.bodyCount());
  // Torn down from user to used: the controllers hold the car, and the car and the track have
  // their bodies in the physics world, which stops after them.
  controllers.dispose();
  car->dispose();
  build.dispose();
  ctx.stopPhysics();
  UpdateCycleHook::set(nullptr);
}
// One iteration is one frame, so the 16.7 ms budget reads as 16,700 here.
BENCHMARK(BM_RaceFrame_PhysicsAndControllers)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
