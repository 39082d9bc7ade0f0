#pragma once
#include <box2d/box2d.h>

#include <any>
#include <string>
#include <vector>

#include "controller/RaceServices.h"
#include "controller/car/TireController.h"
#include "factory/CarFactory.h"
#include "model/car/CarModel.h"
#include "controller/IRaceBus.h"
#include "support/FixtureCar.h"

// A world with flat ground and the fixture car, a bus, and the switch
// requests and sounds the race asked for.
struct RaceWorld {
  static constexpr double kStep = 1000.0 / 60.0 * 0.001;

  b2World world{b2Vec2(0, 10)};
  b2Body* ground = nullptr;
  CarModel car{{"rear", "front"}};
  CarChassis chassis;
  LocalRaceBus bus;
  RaceServices services;
  std::vector<std::string> requests;
  std::vector<std::string> sounds;

  RaceWorld() {
    ground = makeFlatGround(world);
    chassis = CarFactory::assemble(world, 3, -3, fixtureCarBlueprint(), car.axleDatas());
    car.setCarBody(chassis.carBody);
    services.bus = &bus;
    services.requestSwitch = [this](const std::string& r, std::any) { requests.push_back(r); };
    services.playSound = [this](const std::string& s) { sounds.push_back(s); };
  }
  void settle() {
    for (int i = 0; i < 60; ++i) world.Step(0.05f, 6, 6);
  }
  void step() { world.Step(static_cast<float>(kStep), 6, 6); }
};

// Feeds the car's contacts to a tire controller the way the world's
// contact dispatch does: the ground is a track body of "street".
class TireContactFeed : public b2ContactListener {
 public:
  TireContactFeed(RaceWorld& w, TireController& tc) : _w(w), _tc(tc) { w.world.SetContactListener(this); }
  ~TireContactFeed() override { _w.world.SetContactListener(nullptr); }
  void BeginContact(b2Contact* c) override { feed(c, true); }
  void EndContact(b2Contact* c) override { feed(c, false); }

 private:
  void feed(b2Contact* c, bool begin) {
    b2Body* a = c->GetFixtureA()->GetBody();
    b2Body* b = c->GetFixtureB()->GetBody();
    for (auto [mine, other] : {std::pair{b, a}, std::pair{a, b}}) {
      const ContactSurface s = other == _w.ground ? ContactSurface::track("street") : ContactSurface::other();
      if (mine == _w.car.carBody()) {
        begin ? _tc.onBeginBodyContact(s) : _tc.onEndBodyContact(s);
      }
      for (auto& ax : _w.car.axleDatas()) {
        if (ax.tireBody() == mine) begin ? _tc.onBeginTireContact(mine, s) : _tc.onEndTireContact(mine, s);
      }
    }
  }
  RaceWorld& _w;
  TireController& _tc;
};
