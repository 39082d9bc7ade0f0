#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "controller/ActiveItem.h"
#include "controller/RaceServices.h"
#include "controller/car/DriveParameters.h"
#include "core/IUpdateable.h"

class AccelerationController;
class GhostCarController;
class IRaceTrackView;
class IRaceViewFactory;
class NullRaceViewFactory;
class StylesController;
class TrackModel;
namespace platform {
class DisplayObjectContainer;
}
class ActionTextController;
class GadgetAnimationController;
class DroneController;
class ActiveGadgetsController;
class CarBodyFrictionController;
class CarModel;
class CarRescueController;
class CarWorldGuard;
class IRaceClockView;
class PhysicsContext;
class RaceTimeController;
class RotationController;
class SpecialAbilityController;
class TireController;

// What the collection is made from: the race's car and world, the services,
// and the values the controllers take from the car, the rules and the track.
struct ControllerCollectionSetup {
  CarModel* car = nullptr;
  PhysicsContext* physics = nullptr;
  RaceServices services;
  DriveParameters drive;
  double rotationForce = 0.0;  // the body definition's value
  double flipReward = 0.0;     // currencyA per counted flip
  std::optional<ActiveItem> headStartItem;
  double maxRacingTime = 0.0;  // s
  IRaceClockView* clockView = nullptr;
  bool clockTutorial = false;  // "startrace3" not yet finished
  // Ghosts: the raced track's stored ghosts on the cinema's track view.
  TrackModel* track = nullptr;
  IRaceTrackView* trackView = nullptr;
  IRaceViewFactory* views = nullptr;
  double windowWidth = 960.0;
  double windowHeight = 540.0;
  double hudHeight = 0.0;      // the player HUD's top bar; the ghost labels stay below twice it
  bool marketingMode = false;  // ghost labels without names
  // Where collected coins fly to the money display (the game layer); none
  // in headless races.
  platform::DisplayObjectContainer* flightContainer = nullptr;
  // The race's fight-drone roll came up: the drone flies in droneLayer.
  bool fightDrone = false;
  std::function<platform::DisplayObjectContainer*()> droneLayer;
};

// The per-race owner of the car and race controllers, stepped explicitly by
// the race states in three groups: stateless (whenever the car is
// simulated), not finished (while the race is driven) and running (ghosts
// and the clock, while the Race state is current).
class ControllerCollection {
 public:
  ControllerCollection();
  ~ControllerCollection();

  void initController(const ControllerCollectionSetup& setup);
  // The contact records on the chassis and the wheels (sensor id "trigger").
  void initCarViewAdapters();
  // Starts the fight drone when the race has one (the track is built).
  void onInitDone();

  void updateStateLessController(double timedelta);
  void updateGameNotFinishedControllers(double timedelta);
  void updateGameRunningControllers(double timedelta);
  void dispose();

  RotationController* rotationController() const { return _rotationController.get(); }
  AccelerationController* accellerationController() const { return _accellerationController.get(); }
  TireController* tireController() const { return _tireController.get(); }
  RaceTimeController* raceTimeController() const { return _raceTimeController.get(); }
  SpecialAbilityController* specialAbilityController() const { return _specialAbilityController.get(); }
  ActiveGadgetsController* activeItems() const { return _activeItems.get(); }
  GhostCarController* ghostCarController() const { return _ghostCarController.get(); }
  StylesController* stylesController() const { return _stylesController.get(); }
  CarWorldGuard* worldGuard() const { return _worldGuard.get(); }
  DroneController* droneController() const { return _droneController.get(); }

 private:
  CarModel* _car = nullptr;
  PhysicsContext* _physics = nullptr;
  std::unique_ptr<RotationController> _rotationController;
  std::unique_ptr<AccelerationController> _accellerationController;
  std::unique_ptr<CarBodyFrictionController> _carFrictionController;
  std::unique_ptr<CarRescueController> _rescueController;
  std::unique_ptr<CarWorldGuard> _worldGuard;
  std::unique_ptr<TireController> _tireController;
  std::unique_ptr<NullRaceViewFactory> _fallbackViews;
  std::unique_ptr<GhostCarController> _ghostCarController;
  std::unique_ptr<StylesController> _stylesController;
  std::unique_ptr<ActionTextController> _actionTextController;
  std::unique_ptr<GadgetAnimationController> _gadgetAnimationController;
  std::unique_ptr<DroneController> _droneController;
  std::unique_ptr<ActiveGadgetsController> _activeItems;
  std::unique_ptr<RaceTimeController> _raceTimeController;
  std::unique_ptr<SpecialAbilityController> _specialAbilityController;
  std::vector<IUpdateable*> _statelessUpdate;
  std::vector<IUpdateable*> _gameNotFinishedUpdate;
};
