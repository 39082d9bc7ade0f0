/*
 * Builds one race's controllers from the setup, owns them and steps them in groups. initController
 * comes first, since initCarViewAdapters needs the tire controller for the contact callbacks it
 * puts on the car's bodies. The race states then call the update methods, and dispose takes those
 * callbacks off again before it shuts the controllers down. The update lists hold plain pointers
 * to controllers owned by the unique_ptr members.
 */
#include "controller/ControllerCollection.h"

#include "context/PhysicsContext.h"
#include "controller/ActionTextController.h"
#include "controller/DroneController.h"
#include "controller/GadgetAnimationController.h"
#include "controller/ActiveGadgetsController.h"
#include "controller/GhostCarController.h"
#include "controller/car/StylesController.h"
#include "controller/view/null/NullRaceViewFactory.h"
#include "controller/RaceTimeController.h"
#include "controller/car/AccelerationController.h"
#include "controller/car/CarBodyFrictionController.h"
#include "controller/car/CarRescueController.h"
#include "controller/car/CarWorldGuard.h"
#include "controller/car/ContactSurface.h"
#include "controller/car/RotationController.h"
#include "controller/car/SpecialAbilityController.h"
#include "controller/car/TireController.h"
#include "core/logging/Logger.h"
#include "model/TrackModel.h"
#include "model/car/CarModel.h"
#include "model/physics/VisibleSensorUserData.h"

ControllerCollection::ControllerCollection() = default;
// dispose leaves the controllers allocated until the members are destroyed, so after an explicit
// call this one reaches each controller's own dispose a second time.
ControllerCollection::~ControllerCollection() { dispose(); }

void ControllerCollection::initController(const ControllerCollectionSetup& setup) {
  _car = setup.car;
  _physics = setup.physics;
  if (!_car) Logger::LogCrash("ControllerCollection: no car");
  CarModel& car = *_car;
  const RaceServices& s = setup.services;
  _rotationController = std::make_unique<RotationController>(car, setup.rotationForce, setup.flipReward, s);
  _accellerationController = std::make_unique<AccelerationController>(car, setup.drive, s, setup.headStartItem);
  _tireController = std::make_unique<TireController>(car, s);
  // A car without a chassis body or fixture gets no friction controller, so the update list and
  // dispose both check for it.
  if (car.carBody() && car.bodyFixture()) {
    _carFrictionController = std::make_unique<CarBodyFrictionController>(*car.carBody(), *car.bodyFixture(), s);
  }
  // The rescue controller takes a reference to the acceleration controller, which must therefore
  // be created before it. It is also declared later in the class, so it is destroyed first.
  _rescueController = std::make_unique<CarRescueController>(car, *_accellerationController, s);
  _worldGuard = std::make_unique<CarWorldGuard>(car, setup.track ? setup.track->trackData() : nullptr, s);
  if (setup.track) {
    // Without pictures the ghosts still race (and the run is still recorded for the finish).
    IRaceViewFactory* views = setup.views;
    if (!views) {
      // Held as a member because the ghost controller is given a reference to it. It is declared
      // before that controller and so outlives it.
      _fallbackViews = std::make_unique<NullRaceViewFactory>();
      views = _fallbackViews.get();
    }
    const GhostLabelScreen screen{setup.windowWidth, setup.windowHeight, setup.hudHeight};
    _ghostCarController =
        std::make_unique<GhostCarController>(car, *setup.track, setup.trackView, *views, screen, setup.marketingMode);
  }
  _stylesController = std::make_unique<StylesController>(s);
  _actionTextController = std::make_unique<ActionTextController>(s);
  _gadgetAnimationController =
      std::make_unique<GadgetAnimationController>(s, setup.flightContainer, setup.windowWidth, setup.windowHeight);
  _activeItems = std::make_unique<ActiveGadgetsController>(s);
  // Captures the services by value, so the callback does not depend on the setup, which may be
  // gone when the clock requests a transition.
  auto requestSwitch = [s](const std::string& transition) { s.request(transition); };
  _raceTimeController =
      std::make_unique<RaceTimeController>(setup.maxRacingTime, setup.clockView, setup.clockTutorial, requestSwitch);
  _specialAbilityController = std::make_unique<SpecialAbilityController>(car, setup.drive);

  // The order of this list is the order of updating: the drone if there is one, rotation,
  // acceleration, body friction if present, action texts, active items, special ability. The tire
  // controller is in no group; its contacts reach it through the callbacks set in
  // initCarViewAdapters.
  _statelessUpdate = {_rotationController.get(), _accellerationController.get()};
  if (setup.fightDrone) {
    _droneController = std::make_unique<DroneController>(car, setup.droneLayer);
    _statelessUpdate.insert(_statelessUpdate.begin(), _droneController.get());  // its first entry
  }
  if (_carFrictionController) _statelessUpdate.push_back(_carFrictionController.get());
  _statelessUpdate.push_back(_actionTextController.get());
  // Placed after acceleration, so when an item expires, its event is raised after the acceleration
  // controller has had its update for that step.
  _statelessUpdate.push_back(_activeItems.get());
  _statelessUpdate.push_back(_specialAbilityController.get());
  _gameNotFinishedUpdate = {_stylesController.get(), _rescueController.get(), _worldGuard.get()};
}

void ControllerCollection::onInitDone() {
  // The drone controller exists only if the setup asked for a fight drone; otherwise this does
  // nothing.
  if (_droneController) _droneController->onInitDone();
}

void ControllerCollection::initCarViewAdapters() {
  // Does nothing before initController or after dispose, as the car and the world are then null.
  if (!_car || !_physics || !_tireController) return;
  // The callbacks keep this plain pointer, not ownership, so the records must come off the bodies
  // before the tire controller is freed.
  TireController* tc = _tireController.get();
  auto bodyRecord = std::make_shared<VisibleSensorUserData>(
      _car->bodyAdapter(), true,
      [tc](PhysicsUserData*, PhysicsUserData* other, b2Body*, b2Body*) {
        tc->onBeginBodyContact(ContactSurface::of(other));
      },
      [tc](PhysicsUserData*, PhysicsUserData* other, b2Body*, b2Body*) {
        tc->onEndBodyContact(ContactSurface::of(other));
      });
  _physics->setUserData(_car->carBody(), bodyRecord);
  for (auto& axle : _car->axleDatas()) {
    b2Body* wheel = axle.tireBody();
    // An axle without a wheel body has nothing to attach a record to; the other axles are still
    // handled.
    if (!wheel) continue;
    auto record = std::make_shared<VisibleSensorUserData>(
        _car->getTireAdapterForId(axle.id()), wheel,
        [tc](PhysicsUserData*, PhysicsUserData* other, b2Body*, b2Body* own) {
          tc->onBeginTireContact(own, ContactSurface::of(other));
        },
        [tc](PhysicsUserData*, PhysicsUserData* other, b2Body*, b2Body* own) {
          tc->onEndTireContact(own, ContactSurface::of(other));
        });
    record->setSensorId("trigger");
    _physics->setUserData(wheel, record);
  }
}

void ControllerCollection::updateStateLessController(double timedelta) {
  for (IUpdateable* u : _statelessUpdate) u->update(timedelta);
}

void ControllerCollection::updateGameNotFinishedControllers(double timedelta) {
  for (IUpdateable* u : _gameNotFinishedUpdate) u->update(timedelta);
}

void ControllerCollection::updateGameRunningControllers(double timedelta) {
  // Without a track there is no ghost controller, but the clock below still runs. With one, the
  // player's run is recorded before the ghosts move, and the clock comes last.
  if (_ghostCarController) {
    _ghostCarController->updateRecording(timedelta);
    _ghostCarController->updateGhostCars(timedelta);
  }
  if (_raceTimeController) _raceTimeController->update(timedelta);
}

void ControllerCollection::dispose() {
  // The car's records call into the tire controller; take them off the car
  // bodies first so a later world stop cannot reach a freed controller.
  if (_physics && _car) {
    // The world may have destroyed the body already, so each one is checked before its record is
    // detached.
    if (_physics->isLive(_car->carBody())) _physics->detachUserData(_car->carBody());
    for (auto& axle : _car->axleDatas()) {
      if (_physics->isLive(axle.tireBody())) _physics->detachUserData(axle.tireBody());
    }
  }
  // Emptied before the controllers are disposed, so a later call to either list's update method
  // finds nothing to step.
  _statelessUpdate.clear();
  _gameNotFinishedUpdate.clear();
  if (_droneController) _droneController->dispose();
  if (_rotationController) _rotationController->dispose();
  if (_accellerationController) _accellerationController->dispose();
  if (_activeItems) _activeItems->dispose();
  if (_tireController) _tireController->dispose();
  if (_carFrictionController) _carFrictionController->dispose();
  if (_rescueController) _rescueController->dispose();
  if (_worldGuard) _worldGuard->dispose();
  if (_ghostCarController) _ghostCarController->dispose();
  if (_stylesController) _stylesController->dispose();
  if (_actionTextController) _actionTextController->dispose();
  if (_gadgetAnimationController) _gadgetAnimationController->dispose();
  if (_raceTimeController) _raceTimeController->dispose();
  if (_specialAbilityController) _specialAbilityController->dispose();
  // With these null, a repeated dispose skips the bodies, which may no longer exist by then.
  _car = nullptr;
  _physics = nullptr;
}
