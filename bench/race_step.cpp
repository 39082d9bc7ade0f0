// One racing frame of the simulation: the world's step with its contact
// dispatch and pose copy, then the car's controllers, for the fixture car on
// a long track of many static pieces. Compare the time per frame with the
// 16.7 ms frame budget.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include "context/PhysicsContext.h"
#include "context/UpdateCycleHook.h"
#include "controller/ControllerCollection.h"
#include "controller/car/AccelerationController.h"
#include "controller/car/CarPlacement.h"
#include "controller/car/DriveParameters.h"
#include "controller/car/RotationController.h"
#include "controller/view/null/NullCarView.h"
#include "controller/view/null/NullRaceClockView.h"
#include "factory/CarFactory.h"
#include "model/car/CarDefinition.h"
#include "model/car/CarModel.h"
#include "model/physics/TrackPartUserData.h"
#include "controller/IRaceBus.h"

namespace {
constexpr double kStep = SimpleUpdateCycle::FRAME_STEP;

const char* kCar = R"({"_id": "car9", "carid": "bench",
  "body": {"animationsteps": 8, "bodydensity": 1, "bodyfriction": 0.6, "bodyrestitution": 0.1,
           "rotationforce": 100,
           "b2verts": [{"x": -1.5, "y": -0.5}, {"x": 1.5, "y": -0.5}, {"x": 1.5, "y": 0.5}, {"x": -1.5, "y": 0.5}]},
  "engine": {"maxpower": 60, "accpersecond": 30, "enginebrake": 0.98, "minheadstart": 40, "maxheadstart": 50},
  "brakes": {"brakepower": 0.9}, "axles": {"tirerestitution": 0.1},
  "tires": [{"tireid": "rear", "bodypos": {"x": -1.2, "y": 1.0}, "density": 1, "friction": 2, "b2radius": 0.5, "accellerates": true, "brakes": true},
            {"tireid": "front", "bodypos": {"x": 1.2, "y": 1.0}, "density": 1, "friction": 2, "b2radius": 0.5, "accellerates": false, "brakes": true}]})";

// A rolling track of `pieces` convex static bodies, 2 m each (the longest
// catalogue tracks have a few thousand detail vertices).
void buildTrack(PhysicsContext& ctx, int pieces) {
  for (int i = 0; i < pieces; ++i) {
    const float x0 = static_cast<float>(i * 2);
    auto h = [](float x) { return 0.8f * std::sin(x * 0.05f); };
    b2Vec2 v[4] = {{x0, h(x0)}, {x0 + 2, h(x0 + 2)}, {x0 + 2, h(x0 + 2) + 3}, {x0, h(x0) + 3}};
    b2PolygonShape shape;
    shape.Set(v, 4);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.friction = 2;
    fd.filter.categoryBits = PhysicsContext::TRACK_CATEGORY_BIT;
    fd.filter.groupIndex = PhysicsContext::TRACK_GROUP_INDEX;
    b2Body* body = ctx.addBody2({0, 0}, 0, fd, b2_staticBody);
    ctx.setUserData(body, std::make_shared<TrackPartUserData>("street"));
  }
}
}  // namespace

static void BM_RaceFrame_PhysicsAndControllers(benchmark::State& state) {
  if (!PhysicsContext::Instance()) PhysicsContext::init();
  SimpleUpdateCycle cycle;
  UpdateCycleHook::set(&cycle);
  PhysicsContext& ctx = *PhysicsContext::Instance();
  ctx.setGravityStrength(10);
  ctx.startPhysics(true);
  buildTrack(ctx, static_cast<int>(state.range(0)));

  const auto j = nlohmann::json::parse(kCar);
  auto def = CarDefinition::fromObject(&j);
  auto car = CarFactory::createCar(ctx, 3, -3, def);
  NullCarView view(*car);
  LocalRaceBus bus;
  RaceServices services;
  services.bus = &bus;
  NullRaceClockView clock;
  ControllerCollection controllers;
  ControllerCollectionSetup setup;
  setup.car = car.get();
  setup.physics = &ctx;
  setup.services = services;
  setup.drive = driveParametersFrom(*def);
  setup.rotationForce = 100;
  setup.maxRacingTime = 1e9;
  setup.clockView = &clock;
  controllers.initController(setup);
  controllers.initCarViewAdapters();
  for (int i = 0; i < 60; ++i) ctx.updateOnce(0.05);

  int frame = 0;
  const float trackEnd = static_cast<float>(state.range(0) * 2 - 20);
  for (auto _ : state) {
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
      CarPlacement::headStartTeleport(*car->carBody(), car->axleDatas(), 3, -3,
                                      [](double) { return 0.0; });
    }
  }
  state.counters["frames"] = frame;
  controllers.dispose();
  car->dispose();
  ctx.stopPhysics();
  UpdateCycleHook::set(nullptr);
}
BENCHMARK(BM_RaceFrame_PhysicsAndControllers)->Arg(500)->Arg(3000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
