/*
 * Drives a track view, its camera, the sky and grid behind it and the track's particles, with or
 * without a car. init() starts the build and then registers view, sky and grid as camera layers;
 * update() steers the camera's scale and target from the car's speed and its distance to the
 * track. Gravity events only move _goal, and update() eases the camera target toward it. Until
 * init() has made the camera, update() does nothing.
 */
#include "view/racetrack/RaceTrackCinema.h"

#include <algorithm>

#include "camera/CameraLayer.h"
#include "camera/CameraView.h"
#include "context/PhysicsContext.h"
#include "controller/car/IVelocityProvider.h"
#include "core/GlobalEventDispatcher.h"
#include "core/utils/MathHelper.h"
#include "core/utils/TrackData.h"
#include "core/utils/Vec2.h"
#include "model/TrackModel.h"
#include "model/car/CarModel.h"
#include "particle/TrackParticleManager.h"
#include "textures/AtlasID.h"
#include "textures/TextureProvider.h"
#include "view/background/BackgroundGrid.h"
#include "view/background/BackgroundSky.h"
#include "view/car/CarBodyView.h"
#include "view/car/CarView.h"
#include "view/racetrack/BasicRaceTrackView.h"

// The goal starts where the last branch of onGravity() puts it: (192, 416) in a 960 by 640 window.
// The listener captures this, so dispose() has to remove it.
RaceTrackCinema::RaceTrackCinema(platform::DisplayObjectContainer* container, platform::DisplayObjectContainer* bgLayer,
                                 std::shared_ptr<TrackModel> track, CarModel* car, platform::DisplayObjectPtr carView,
                                 double windowWidth, double windowHeight)
    : BasicRaceTrackCinema(container, std::move(track), std::move(carView), windowWidth, windowHeight),
      _bgLayer(bgLayer),
      _car(car),
      _goal{0.2 * windowWidth, 0.65 * windowHeight} {
  GlobalEventDispatcher::Instance().addEventListener("ks_garvupda", this, [this](platform::Event& e) {
    // A payload that is not a Vec2 yields a null pointer here and the event is ignored.
    if (const auto* g = std::any_cast<Vec2>(&e.data)) onGravity(g->x, g->y);
  });
}

RaceTrackCinema::~RaceTrackCinema() { RaceTrackCinema::dispose(); }

void RaceTrackCinema::initRaceTrackView() {
  BasicRaceTrackCinema::initRaceTrackView();
  // A replay has no car and skips this; the car's particles also need its view to be a CarView.
  if (_car && _view) {
    _view->setCar(*_car);
    if (auto* cv = dynamic_cast<CarView*>(_car->carView())) cv->initCarParticles(*_view);
  }
}

// The view must exist once startBuild() returns, because the camera layer and the particle manager
// below take it by pointer and by reference.
void RaceTrackCinema::init(std::function<void()> onDone, std::function<void()> onFailed) {
  startBuild(std::move(onDone), std::move(onFailed));
  _camera = std::make_unique<CameraView>(_goal.x, _goal.y, FOLLOW_SMOOTHING);
  if (PhysicsContext* p = PhysicsContext::Instance()) _camera->setDebugLayer(p->debugDrawContainer().get());
  // The resting height from which update() measures its lift; setGlobalCameraAncor() replaces it.
  _baseTargetY = _camera->globalTarget().y;
  CameraLayer main;
  main.layer = _view.get();
  _camera->addMainLayer(main);
  _particles = std::make_unique<TrackParticleManager>(*_view);
  _view->orderLayers();
  _sky = std::make_shared<BackgroundSky>(_windowWidth, _windowHeight);
  _grid = std::make_shared<BackgroundGrid>(_windowWidth, _windowHeight);
  // Without a background layer the sky and the grid still become camera layers but are not put on
  // the display list.
  if (_bgLayer) {
    _bgLayer->addChild(_sky);
    _bgLayer->addChild(_grid);
  }
  CameraLayer sky;
  sky.layer = _sky.get();
  sky.xMovement = -0.45;
  sky.yMovement = -0.25;
  _camera->addBGLayer(sky);
  CameraLayer grid;
  grid.layer = _grid.get();
  grid.xMovement = -0.5;
  grid.yMovement = -0.15;
  _camera->addBGLayer(grid);
}

IRaceTrackView* RaceTrackCinema::raceTrackView() {
  // The race sets up its ghosts and labels on the view before the build
  // starts: the view is there from the first ask, the build fills it later.
  if (!_view && !_racedisposed) instanciateRaceTrackView();
  return _view.get();
}

// Sets the scale at once, without easing, and makes it the upper limit that update() zooms out
// from.
void RaceTrackCinema::setCameraScale(double scale) {
  if (!_camera) return;
  _camera->setScale(scale);
  _targetScale = _baseScale = scale;
}

void RaceTrackCinema::setFollowObject(ICamFollow* follow) {
  if (_camera) _camera->setFollowObject(follow);
}

void RaceTrackCinema::jumpToFollowObjectImmediately() {
  if (_camera) _camera->jumpToFollowObjectImmediately();
}

void RaceTrackCinema::setGlobalCameraAncor(double x, double y) {
  if (!_camera) return;
  _camera->globalTarget() = {x, y};
  _baseTargetY = y;
}

void RaceTrackCinema::setGlobalCamTargetX(double x) {
  // The goal too: the camera target eases toward the goal every frame.
  _goal.x = x;
  if (_camera) _camera->globalTarget().x = x;
}

double RaceTrackCinema::getCameraFollowSmoothing() const { return _camera ? _camera->followSmoothing() : 0.0; }
void RaceTrackCinema::setCameraFollowSmoothing(double value) {
  if (_camera) _camera->setFollowSmoothing(value);
}

// Runs once a frame: the car sets the pivot, scale and height first, then the camera and the
// particles step. The target's ease toward _goal comes last, so it shows from the next camera step
// on.
void RaceTrackCinema::update(double timedelta) {
  if (!_camera || !_view) return;
  BasicRaceTrackCinema::update(timedelta);
  CarView* carView = _car ? dynamic_cast<CarView*>(_car->carView()) : nullptr;
  if (carView) {
    const auto& body = carView->bodyViewDisplay();
    _camera->setPivotAndAdjustPosition(body->x(), body->y());
    const TrackData* data = _track ? _track->trackData() : nullptr;
    // Track data is measured in units of 30 pixels, so the position is divided by 30 and the
    // distance multiplied back into pixels.
    const double d = data ? data->getDistanceFromTrack(Vec2{body->x() / 30.0, body->y() / 30.0}) * 30.0 : 0.0;
    const double td = std::clamp(MathHelper::getInterpolation(0, 500, d), 0.0, 1.0);
    double v2 = 0;
    if (_vProvider)
      v2 = _vProvider->velocityX() * _vProvider->velocityX() + _vProvider->velocityY() * _vProvider->velocityY();
    const double tv = std::clamp(v2 / 200.0, 0.0, 1.0);
    // Faster means smaller, but never above _baseScale nor more than ZOOM_RANGE below it. With a
    // base of 0.8 and a squared speed of 100, tv is 0.5 and the target is 0.5; from a squared
    // speed of 120 on it stays at 0.4.
    _targetScale = std::min(_baseScale, std::max(1.0 - tv, _baseScale - ZOOM_RANGE));
    // Each call closes 3.5 percent of the gap, whatever timedelta is.
    _camera->setScale(_camera->scale() + (_targetScale - _camera->scale()) * SOFTENING);
    // At td = 1 the wanted height lies half a window above the resting one.
    const double yh = _baseTargetY - 0.5 * _windowHeight * td;
    _camera->globalTarget().y += (yh - _camera->globalTarget().y) * SOFTENING;
  }
  _camera->update(timedelta);
  if (_particles) _particles->update(timedelta);
  StagePoint& t = _camera->globalTarget();
  t.x += (_goal.x - t.x) * 0.1;
  t.y += (_goal.y - t.y) * 0.1;
}

// The first matching branch wins, so gravity (5, -5) takes the first one although it also points
// up. (0, -10) takes the second, and (0, 10) as well as zero gravity end in the last.
void RaceTrackCinema::onGravity(double gx, double gy) {
  if (gy < 1 && gx > 1) {
    _goal = {0.5 * _windowWidth, 0.65 * _windowHeight};
  } else if (gy < -1 && gx < 1) {
    _goal = {0.8 * _windowWidth, 0.35 * _windowHeight};
  } else {
    _goal = {0.2 * _windowWidth, 0.65 * _windowHeight};
  }
}

void RaceTrackCinema::playCarFinishedAnimation() {
  if (!_particles || !_car) return;
  if (auto* cv = dynamic_cast<CarView*>(_car->carView())) _particles->doCoinAnimationOnCarView(*cv);
}

// Does nothing without a texture provider or while the car view has no parent, since the beam
// becomes a sibling of the car view.
void RaceTrackCinema::showHeadStartBeam(double leftPx, double topPx) {
  TextureProvider* textures = TextureProvider::Instance();
  platform::DisplayObjectContainer* holder = _carView ? _carView->parent() : nullptr;
  if (!textures || !holder) return;
  if (_beam) {  // a second head start in one race replaces the first beam
    // Left running, the first beam's timer would take the new beam away too early.
    platform::cancelDelayedCall(_beamEnd);
    _beam->removeFromParent();
  }
  _beam = textures->getImage(AtlasID::RACING, "carbeam");
  _beam->setWidth(static_cast<float>(BEAM_WIDTH));
  _beam->setHeight(static_cast<float>(BEAM_HEIGHT));
  _beam->setPosition(static_cast<float>(leftPx), static_cast<float>(topPx));
  _beam->setTouchable(false);
  holder->addChild(_beam);  // on top, over the car
  // The callback captures this, so dispose() must cancel it before the cinema goes.
  _beamEnd = platform::delayedCall(BEAM_TIME, [this] {
    if (!_beam) return;
    _beam->removeFromParent();
    _beam->dispose();
    _beam.reset();
  });
}

// Null until the view exists.
platform::DisplayObjectContainer* RaceTrackCinema::droneLayer() {
  return _view ? _view->foregroundNoOcc().get() : nullptr;
}

// The flag makes a second call, such as the destructor's, harmless, and keeps raceTrackView() from
// creating a new view afterwards.
void RaceTrackCinema::dispose() {
  if (_racedisposed) return;
  _racedisposed = true;
  if (_beam) {
    platform::cancelDelayedCall(_beamEnd);
    _beam->removeFromParent();
    _beam->dispose();
    _beam.reset();
  }
  BasicRaceTrackCinema::dispose();
  GlobalEventDispatcher::Instance().removeEventListener("ks_garvupda", this);
  // Both are null if init() never ran.
  for (auto* bg : {static_cast<KPanel*>(_sky.get()), static_cast<KPanel*>(_grid.get())}) {
    if (!bg) continue;
    bg->removeFromParent();
    bg->dispose();
  }
  _sky.reset();
  _grid.reset();
  if (_camera) _camera->dispose();
  _camera.reset();
  if (_particles) _particles->dispose();
  _particles.reset();
  // The car and the velocity provider are borrowed, so they are only forgotten here.
  _car = nullptr;
  _vProvider = nullptr;
}
