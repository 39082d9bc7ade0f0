#pragma once
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "context/PhysicsContext.h"
#include "context/UpdateCycleHook.h"
#include "controller/ControllerCollection.h"
#include "controller/car/AccelerationController.h"
#include "controller/car/RotationController.h"
#include "controller/car/DriveParameters.h"
#include "controller/view/null/NullCarView.h"
#include "controller/view/null/NullRaceClockView.h"
#include "controller/view/null/ScriptedRaceInput.h"
#include "factory/CarFactory.h"
#include "model/car/CarDefinition.h"
#include "model/car/CarModel.h"
#include "model/physics/TrackPartUserData.h"
#include "controller/IRaceBus.h"
#include "statemachines/tirestate/TireStateSharedModel.h"
#include "support/FixtureData.h"

// A race world without a window: the physics context on a test update
// cycle, a flat "street" track body, the fixture car with a headless view,
// its controllers, a bus, and the switch requests the race asked for.
class HeadlessRace : public ::testing::Test {
 protected:
  static constexpr double kStep = SimpleUpdateCycle::FRAME_STEP;

  void SetUp() override {
    if (!PhysicsContext::Instance()) PhysicsContext::init();
    UpdateCycleHook::set(&cycle);
    ctx()->setGravityStrength(10);
    ctx()->startPhysics(false);
    b2BodyDef gd;
    ground = ctx()->createBody(gd);
    b2PolygonShape box;
    box.SetAsBox(250.0f, 1.5f, b2Vec2(200.0f, 1.5f), 0.0f);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.friction = 2.0f;
    fd.filter.categoryBits = PhysicsContext::TRACK_CATEGORY_BIT;
    fd.filter.groupIndex = PhysicsContext::TRACK_GROUP_INDEX;
    ctx()->createFixture(ground, fd);
    ctx()->setUserData(ground, std::make_shared<TrackPartUserData>("street"));

    services.bus = &bus;
    services.requestSwitch = [this](const std::string& r, std::any) { requests.push_back(r); };

    def = fixtureCarDefinition();
    car = CarFactory::createCar(*ctx(), 3, -3, def);
    ASSERT_NE(car, nullptr);
    view = std::make_unique<NullCarView>(*car);

    ControllerCollectionSetup setup;
    setup.car = car.get();
    setup.physics = ctx();
    setup.services = services;
    setup.drive = driveParametersFrom(*def);
    setup.rotationForce = def->body()->rotationForce();
    setup.flipReward = 5;
    setup.maxRacingTime = maxRacingTime;
    setup.clockView = &clock;
    controllers.initController(setup);
    controllers.initCarViewAdapters();
  }
  void TearDown() override {
    controllers.dispose();
    car->dispose();
    ctx()->stopPhysics();
    UpdateCycleHook::set(nullptr);
  }
  static PhysicsContext* ctx() { return PhysicsContext::Instance(); }

  // The tire machine's shared record for this car: airtime reported after
  // 0.5 s, every 0.5 s, paying 10 per started second unless a test changes it.
  TireStateSharedModel tireShared() {
    TireStateSharedModel shared;
    shared.carView = view.get();
    shared.tireController = controllers.tireController();
    shared.services = services;
    shared.input = &input;
    shared.airtimeDelay = 0.5;
    shared.airtimeInterval = 0.5;
    shared.airtimeBonus = [](double s) { return static_cast<int>(s + 1) * 10; };
    return shared;
  }

  // The waiting screen's settle: 60 steps of 0.05 s in one frame.
  void settle() {
    for (int i = 0; i < 60; ++i) ctx()->updateOnce(0.05);
  }
  // One racing frame: the world steps in its slot, then input, car and the
  // three controller groups.
  void raceFrame() {
    ctx()->toggleUpdating(true);
    cycle.runFrame(kStep);
    auto* acc = controllers.accellerationController();
    auto* rot = controllers.rotationController();
    if (input.braking) {
      acc->brake();
      rot->breake();
    } else if (input.accelerating) {
      acc->accellerate();
      rot->accellerate();
    }
    car->update(kStep);
    controllers.updateStateLessController(kStep);
    controllers.updateGameNotFinishedControllers(kStep);
    controllers.updateGameRunningControllers(kStep);
  }

  SimpleUpdateCycle cycle;
  LocalRaceBus bus;
  RaceServices services;
  std::vector<std::string> requests;
  b2Body* ground = nullptr;
  std::shared_ptr<CarDefinition> def;
  std::unique_ptr<CarModel> car;
  std::unique_ptr<NullCarView> view;
  NullRaceClockView clock;
  ScriptedRaceInput input;
  ControllerCollection controllers;
  double maxRacingTime = 60;
};
