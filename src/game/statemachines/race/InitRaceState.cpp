/*
 * Builds the race step by step: the fight drone is decided and the physics started, then come car,
 * views, cinema and controllers. The results go into the shared data, where the later states find
 * them. The cinema's build ends either in onInitDone, which sets up the camera, the start and
 * finish lines and the HUD and then sends ON_INIT_DONE, or in onBuildFailed, which leaves the
 * race. Without a cinema onInitDone is called directly.
 */
#include "statemachines/race/InitRaceState.h"

#include <cmath>

#include "context/PhysicsContext.h"
#include "controller/ControllerCollection.h"
#include "controller/car/AccelerationController.h"
#include "controller/car/DriveParameters.h"
#include "controller/view/ICarView.h"
#include "controller/view/IRaceCinema.h"
#include "controller/view/IRaceHud.h"
#include "controller/view/IRaceTrackView.h"
#include "core/logging/Logger.h"
#include "core/utils/TrackData.h"
#include "factory/CarFactory.h"
#include "helper/CollectMoneyHelper.h"
#include "model/GameRules.h"
#include "model/InventoryItem.h"
#include "model/PlayerModel.h"
#include "model/physics/resource/ResourceTrackBuilding.h"
#include "model/TrackModel.h"
#include "model/car/CarDefinition.h"
#include "model/car/CarModel.h"
#include "statemachines/race/RaceEnvironment.h"
#include "statemachines/race/RaceTransitions.h"
#include "statemachines/race/SharedIngameData.h"

void InitRaceState::enter(const std::any& data) {
  RaceStateBase::enter(data);
  RaceEnvironment& e = env();
  SharedIngameData& d = *_data;
  // Decided early because the controller setup below copies the outcome from the shared data.
  rollFightDrone();
  CollectMoneyHelper::Instance().reset();
  e.physics->startPhysics(false);

  TrackModel* track = d.raceTrackModel();
  auto def = d.racingStateData->ticket->carDef();
  // Without track data the car starts at the origin.
  Vec2 start{0, 0};
  if (track && track->trackData()) start = track->trackData()->getCarStartPosition();
  d.carModel = CarFactory::createCar(*e.physics, start.x, start.y, def, e.windowWidth);
  // The views, the cinema and the controller setup below all use the car, so nothing more is built
  // without one.
  if (!d.carModel) {
    Logger::LogError("race: the car cannot be built; leaving the race");
    request(RaceTransitions::GAME_MAIN);
    return;
  }
  if (e.makeCarView) d.carView = e.makeCarView(*d.carModel);
  if (e.makeCinema && track) d.raceTrackCinema = e.makeCinema(d.racingStateData->ticket->track(), *d.carModel);

  ControllerCollectionSetup setup;
  setup.car = d.carModel.get();
  setup.physics = e.physics;
  setup.services = e.services;
  setup.drive = driveParametersFrom(*def);
  setup.rotationForce = def->body() ? def->body()->rotationForce() : 0.0;
  setup.flipReward = e.rules ? e.rules->resourcesPerFlip().currencyA : 0.0;
  if (e.catalogueItem) {
    if (auto glue = e.catalogueItem("bigtireglue")) setup.headStartItem = ActiveItem::from(*glue);
  }
  setup.maxRacingTime = track ? (e.rules ? track->getMaxRacingTime(e.rules->basetime()) : 0.0) : 0.0;
  setup.clockView = e.clockView;
  setup.clockTutorial = !e.services.finished("startrace3");
  setup.track = track;
  setup.trackView = d.raceTrackCinema ? d.raceTrackCinema->raceTrackView() : nullptr;
  setup.views = e.views;
  setup.windowWidth = e.windowWidth;
  setup.windowHeight = e.windowHeight;
  setup.hudHeight = e.hudHeight;
  setup.marketingMode = e.marketingMode;
  setup.fightDrone = d.fightDrone;
  // The drone flies over the track, in its view's foreground once it is built.
  if (IRaceCinema* cinema = d.raceTrackCinema.get()) setup.droneLayer = [cinema] { return cinema->droneLayer(); };
  setup.flightContainer = e.flightContainer;
  d.controllerCollection = std::make_unique<ControllerCollection>();
  d.controllerCollection->initController(setup);
  d.controllerCollection->initCarViewAdapters();
  if (setup.trackView) setup.trackView->orderLayers();

  if (d.raceTrackCinema) {
    // Provider and controllers must be in place before init, since a build that finishes at once
    // calls onInitDone from inside that call.
    d.raceTrackCinema->setVProvider(d.controllerCollection->accellerationController());
    // The build runs over the next frames; it may also finish at once.
    d.raceTrackCinema->init([this] { onInitDone(); }, [this] { onBuildFailed(); });
  } else {
    onInitDone();
  }
}

// Settles the drone in two steps: an owned item with a positive stack decides it outright,
// otherwise the catalogue's drone item is drawn by its winning chance. Until "quests" is finished
// neither step runs. The debris timing is set on every call, so each race gets its own.
void InitRaceState::rollFightDrone() {
  RaceEnvironment& e = env();
  SharedIngameData& d = *_data;
  d.fightDrone = false;
  std::optional<double> ownedValue;
  if (e.services.finished("quests")) {
    // An owned drone item flies for sure; the last one in inventory order sets the timing.
    if (auto player = e.player ? e.player() : nullptr; player && e.catalogueItem) {
      for (const auto& owned : player->inventory()) {
        if (!owned || owned->stack() <= 0) continue;
        auto item = e.catalogueItem(owned->id());
        if (item && item->subType() == "fightdrone") {
          d.fightDrone = true;
          // A pause of no time would take a whole building down in one frame.
          if (std::isfinite(item->value()) && item->value() > 0) {
            ownedValue = item->value();
          } else {
            // This also drops the pause of an earlier item: owned values of 3 and then 0 leave
            // ownedValue empty.
            ownedValue.reset();
            Logger::LogWarning("race: the fight drone item \"" + owned->id() +
                               "\" has no debris pause; the won drone's pause is used");
          }
        }
      }
    }
    if (!d.fightDrone && e.catalogueItemOfKind) {
      if (auto prize = e.catalogueItemOfKind("caritem", "fightdrone")) {
        // With a chance of 0.3 a draw of 0.25 brings the drone and 0.4 does not. Without a random
        // source the draw is 1.0, so only a chance of at least 1 wins; a NaN chance is taken as 0.
        const double r = e.random ? e.random() : 1.0;
        const double chance = std::isnan(prize->winningchance()) ? 0.0 : prize->winningchance();
        d.fightDrone = r <= chance;
      }
    }
  }
  ResourceTrackBuilding::setDebrisTiming(d.fightDrone, ownedValue);
}

void InitRaceState::onInitDone() {
  // The build can end after the race was left; then the shared data must stay untouched.
  if (!current()) return;
  SharedIngameData& d = *_data;
  if (auto* cinema = d.raceTrackCinema.get()) {
    cinema->setCameraScale(0.8);
    if (cinema->raceTrackView()) cinema->raceTrackView()->createBuildupAnimation();
    cinema->initStartWall();
    cinema->initFinishLine();
    cinema->setFollowObject(d.carModel.get());
    // The jump goes to the follow object, so the car has to be set as that object first.
    cinema->jumpToFollowObjectImmediately();
  }
  d.controllerCollection->onInitDone();
  env().physics->updateOnce();
  if (IRaceHud* hud = env().hud) {
    const auto& items = d.racingStateData->itemsForRace;
    // The HUD is created even when no items were chosen, with an empty map.
    hud->create(items ? *items : std::map<std::string, int>{});
  }
  // Sent last, because the next state expects the camera, the controllers and the HUD to be ready.
  dispatchTransitionEvent(RaceTransitions::ON_INIT_DONE);
}

void InitRaceState::onBuildFailed() {
  // A track that cannot be built would leave the player behind the loading
  // warp for ever: leave the race instead.
  Logger::LogError("race: the track could not be built; leaving the race");
  request(RaceTransitions::GAME_MAIN);
}
