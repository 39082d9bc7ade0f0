#include "statemachines/race/RPMGameState.h"

#include <box2d/box2d.h>

#include "context/PhysicsContext.h"
#include "controller/ControllerCollection.h"
#include "controller/RaceTimeController.h"
#include "controller/car/AccelerationController.h"
#include "controller/car/CarPlacement.h"
#include "controller/view/ICarView.h"
#include "controller/view/IRaceCinema.h"
#include "controller/view/IRaceHud.h"
#include "controller/view/IRaceInput.h"
#include "controller/view/IRaceStartLights.h"
#include "core/utils/TrackData.h"
#include "model/TrackModel.h"
#include "model/car/CarDefinition.h"
#include "model/car/CarModel.h"
#include "statemachines/race/RaceEnvironment.h"
#include "statemachines/race/RaceTransitions.h"
#include "statemachines/race/SharedIngameData.h"

namespace {
// Update-cycle sums of the fixed step fall a hair short of whole seconds.
constexpr double kLightsEpsilon = 1e-9;
}  // namespace

void RPMGameState::enter(const std::any& data) {
  RaceStateBase::enter(data);
  RaceEnvironment& e = env();
  _performance = std::make_unique<PerformanceHelper>(e.performanceIndex ? e.performanceIndex() : 0);
  _performance->startRecording();
  if (e.random) e.services.music(e.random() < 0.5 ? "RACINGTHEME1" : "RACINGTHEME2");
  const auto& def = _data->carModel->carDefinition();
  _lamps = e.services.finished("startrace3") ? RACELIGHT_SECONDS : RACELIGHT_SECONDS_TUT;
  _lightsOut = false;
  if (_data->raceTrackCinema) _savedSmoothing = _data->raceTrackCinema->getCameraFollowSmoothing();
  auto* acc = _data->controllerCollection->accellerationController();
  acc->setClutch(true);
  if (e.startLights) e.startLights->show(_lamps, e.services.finished("startrace3"), acc, def.get());
  // As in the race: the back key always pauses, the button comes with
  // "quests"; a clock that counts shows from the lights on.
  if (e.hud) e.hud->offerPause(RaceTransitions::ON_RPM_PAUSE, e.services.finished("quests"));
  if (RaceTimeController* clock = _data->controllerCollection->raceTimeController(); clock && clock->countsDown())
    clock->toggleClock(true);
  frameWork(0.0);
  if (e.startLights) e.startLights->setElapsed(_elapsed, 0.0);
  _performance->update(0.0);
  // The tutorial's bubbles (which pause the race) wait for the race itself:
  // over the loading warp they stood in front of an empty sky. Shown
  // already (after a pause, or once the loading screen took its tap), they
  // come at once; else once a frame has been drawn with the track shown.
  _announced = false;
  _trackSeen = !_data->raceTrackCinema || _data->raceTrackCinema->trackShown();
  if (_trackSeen) announceToTheTutorial();
  if (!current()) return;
  registerForUpdates();
}

void RPMGameState::announceToTheTutorial() {
  if (_announced) return;
  _announced = true;
  const auto& def = _data->carModel->carDefinition();
  env().services.raise("tutorial.rpmgamestarted");
  env().services.raise(std::string("tutorial.rpmgamestarted.") + (def && def->carId() ? *def->carId() : ""));
}

void RPMGameState::exit() {
  if (_data) _data->timePassed = _elapsed;
  if (_data && _data->raceTrackCinema) _data->raceTrackCinema->setCameraFollowSmoothing(_savedSmoothing);
  RaceEnvironment& e = env();
  if (e.startLights) e.startLights->hide();
  if (e.hud) e.hud->offerPause("");
  int index = e.performanceIndex ? e.performanceIndex() : 0;
  bool save = false;
  if (_performance && e.services.finished("quests")) {
    index = _performance->applyPerformanceMeasurements();
    save = _performance->changed();
  }
  if (e.applyPerformanceIndex) e.applyPerformanceIndex(index, save);
  if (_performance) _performance->dispose();
  _performance.reset();
  RaceStateBase::exit();
}

void RPMGameState::frameWork(double dt) {
  auto* acc = _data->controllerCollection->accellerationController();
  const IRaceInput* in = env().input;
  const bool gas = in && in->isAccelerating();
  if (in && in->isBraking()) {
    acc->brake();
  } else if (gas) {
    acc->accellerate();
  }
  _data->carModel->update(dt);
  if (_data->carView) {
    _data->carView->update(dt);
    _data->carView->setIsAccellerating(gas);
  }
  _data->controllerCollection->updateStateLessController(dt);
  if (_data->raceTrackCinema) _data->raceTrackCinema->update(dt);
}

void RPMGameState::update(double dt) {
  if (!current()) return;
  if (!_announced) {
    const bool shown = !_data->raceTrackCinema || _data->raceTrackCinema->trackShown();
    if (shown && _trackSeen) announceToTheTutorial();
    _trackSeen = shown;
    if (!current()) return;
  }
  _elapsed += dt;
  frameWork(dt);
  if (_performance) _performance->update(dt);
  if (env().startLights && !_lightsOut) env().startLights->setElapsed(_elapsed, dt);
  if (!_lightsOut && _elapsed + kLightsEpsilon >= _lamps + 1.0) onLightsOut();
}

void RPMGameState::onLightsOut() {
  _lightsOut = true;
  if (env().startLights) env().startLights->hide();
  auto* acc = _data->controllerCollection->accellerationController();
  if (env().services.finished("startrace3") && acc->evaluateRPMGame()) {
    if (env().services.showInfoMessage)
      env().services.showInfoMessage(env().services.text("message.headstart"), 0xFFFFFF, -1);
    headStart();
    if (!current()) return;
  }
  acc->setClutch(false);
  dispatchTransitionEvent(RaceTransitions::ON_RPM_FINISHED);
}

void RPMGameState::headStart() {
  CarModel& car = *_data->carModel;
  TrackModel* track = _data->raceTrackModel();
  if (!car.carBody() || !track || !track->trackData()) return;
  const TrackData* td = track->trackData();
  const Vec2 target = td->getCarHeadstartPosition();
  if (_data->raceTrackCinema) {
    _data->raceTrackCinema->setCameraFollowSmoothing(HEADSTART_SMOOTHING);
    // The beam ends at the target: its right edge there, 25 px above it.
    _data->raceTrackCinema->showHeadStartBeam(target.x * 30.0 - 600.0, target.y * 30.0 - 25.0);
  }
  CarPlacement::headStartTeleport(*car.carBody(), car.axleDatas(), target.x, target.y, [td](double x, double y) {
    return td->findYTrackPosition(Vec2{x, y});
  });
  // The same record the gadgets send, so every listener reads one data type.
  _thunder->count = 10;
  *_thunder->position = Vec2{(target.x - 6) * 30.0, (target.y + 2) * 30.0};
  env().services.raise("tpthunder", _thunder);
  env().services.sound("RPM_START");
  env().services.sound("RPM_END");
  for (int i = 0; i < 10; ++i) env().physics->updateOnce();
  car.carBody()->SetLinearVelocity(b2Vec2(50.0f, 0.0f));
  env().services.raise("ks_rpmwon");
}
