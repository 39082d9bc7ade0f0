#include "RaceDriver.h"

#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "context/GameContext.h"
#include "context/PhysicsContext.h"
#include "model/car/CarModel.h"
#include "model/physics/AxleData.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"
#include "statemachines/race/RaceStateMachine.h"
#include "statemachines/race/SharedIngameData.h"
#include "view/car/CarBodyView.h"
#include "view/car/CarView.h"

namespace {
// The road's rise (rad) from which a car rolling back is on a climb.
constexpr double CLIMB = 0.15;

// An angle folded into [-pi, pi].
double folded(double a) { return std::remainder(a, 2 * std::numbers::pi); }

// The wheels on the road: how many touch it and the sum of the road's
// normals at their contacts, each pointing from the road to the wheel.
struct RoadContact {
  int wheels = 0;
  b2Vec2 normal{0, 0};
};

RoadContact roadUnder(CarModel& car) {
  RoadContact out;
  for (auto& axle : car.axleDatas()) {
    b2Body* tire = axle.tireBody();
    if (!tire) continue;
    bool touches = false;
    for (b2ContactEdge* e = tire->GetContactList(); e; e = e->next) {
      b2Contact* c = e->contact;
      if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
      b2WorldManifold m;
      c->GetWorldManifold(&m);
      // The manifold's normal points from fixture A to fixture B.
      const b2Vec2 n = c->GetFixtureA()->GetBody() == tire ? -m.normal : m.normal;
      out.normal += n;
      touches = true;
    }
    if (touches) ++out.wheels;
  }
  return out;
}
}  // namespace

RaceDriver::RaceDriver(Press press) : RaceDriver(std::move(press), Options{}) {}

RaceDriver::RaceDriver(Press press, Options options) : _press(std::move(press)), _options(options) {}

RaceDriver::Press RaceDriver::arrowKeys(platform::Stage& stage) {
  auto held = std::make_shared<std::pair<bool, bool>>(false, false);
  return [&stage, held](bool gas, bool brake) {
    platform::KeyboardEvent k;
    if (gas != held->first) {
      k.keyCode = platform::KeyCode::RIGHT;
      stage.injectKey(gas, k);
      held->first = gas;
    }
    if (brake != held->second) {
      k.keyCode = platform::KeyCode::LEFT;
      stage.injectKey(brake, k);
      held->second = brake;
    }
  };
}

void RaceDriver::press(bool gas, bool brake) {
  if (gas == _gas && brake == _brake) return;
  _gas = gas;
  _brake = brake;
  if (_press) _press(gas, brake);
}

void RaceDriver::release() { press(false, false); }

void RaceDriver::drive(RaceStateMachine* race) {
  // Only the lights and the race take the controls; in a popup, the
  // finish or between races the keys stay as they are.
  if (!race || (race->currentState() != race->race() && race->currentState() != race->rpmGame())) return;
  if (!race->sharedIngameData().carModel || !race->sharedIngameData().carModel->carBody()) return;
  const bool lights = race->currentState() == race->rpmGame();
  if ((lights && !_options.gasInLights) || (!lights && _frames++ < _options.startDelayFrames)) {
    release();
    return;
  }
  racing(*race);
}

void RaceDriver::racing(RaceStateMachine& race) {
  CarModel& car = *race.sharedIngameData().carModel;
  b2Body* body = car.carBody();
  const double angle = body->GetAngle();  // y grows downwards: a positive angle dips the nose
  const RoadContact road = roadUnder(car);
  bool air = road.wheels == 0;
  if (!_options.airByContacts) {
    auto* view = dynamic_cast<CarView*>(car.carView());
    if (!view || !view->bodyViewDisplay()) return;
    air = !view->bodyViewDisplay()->allTiresDown();
  }
  // Level is the floor towards the gravity of the moment, which the gravity
  // gadgets turn.
  const b2Vec2 g = PhysicsContext::Instance()->world()->GetGravity();
  const double noseUpFromLevel = -folded(angle - std::atan2(-g.x, g.y));
  // In the air the gas turns the nose up and the brake turns it down, or the
  // other way round with the inverted rotation setting.
  const bool inverted = GameContext::INVERTED_ROTATION;
  const bool raiseWithGas = !inverted;

  if (_options.heldGas) {
    const double a = inverted ? -noseUpFromLevel : noseUpFromLevel;
    if (air && a > _options.airBand) press(false, true);
    else press(true, false);
    return;
  }
  if (air) {
    if (noseUpFromLevel > _options.airBand) press(!raiseWithGas, raiseWithGas);
    else if (noseUpFromLevel < -_options.airBand) press(raiseWithGas, !raiseWithGas);
    else press(false, false);
    return;
  }
  // On the ground: the road's direction from the normals at the wheels'
  // contacts (turned a quarter forwards), and the car's speed along it.
  double roadAngle = std::atan2(-g.x, g.y);
  if (road.wheels > 0 && road.normal.LengthSquared() > 1e-6f)
    roadAngle = std::atan2(road.normal.y, road.normal.x) + std::numbers::pi / 2;
  const b2Vec2 v = body->GetLinearVelocity();
  const double along = v.x * std::cos(roadAngle) + v.y * std::sin(roadAngle);
  // Only down the climb it failed: on level road a car rolling back keeps
  // rolling, and gas stops it there for the next run-up.
  const bool climbing = -folded(roadAngle - std::atan2(-g.x, g.y)) > CLIMB;
  if (along < -_options.rollBackSpeed && climbing) _rollingBack = true;
  else if (along > -0.2 || !climbing) _rollingBack = false;
  if (_rollingBack) {
    press(false, false);
    return;
  }
  const double noseUpFromRoad = -folded(angle - roadAngle);
  press(noseUpFromRoad <= _options.noseUpLimit, false);
}
