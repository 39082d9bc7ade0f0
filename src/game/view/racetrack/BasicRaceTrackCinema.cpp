/*
 * Runs the life of a track on screen: it starts the construction behind an optional loading warp,
 * puts the finished layers into the container, and updates and tears them down. startBuild leads
 * to initRaceTrackView, and the construction later reports to onCreated or fail, which call the
 * owner's callbacks. The start wall and finish sensor are separate physics steps that need a
 * running physics world and track data. Late callbacks are held back by a shared token, _alive,
 * which dispose drops. The container is borrowed, not owned.
 */
#include "view/racetrack/BasicRaceTrackCinema.h"

#include <box2d/box2d.h>

#include "context/PhysicsContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/logging/Logger.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "core/utils/TrackData.h"
#include "model/CreatedTrackSegment.h"
#include "model/TrackModel.h"
#include "model/physics/VisibleSensorUserData.h"
#include "platform/time/Timer.h"
#include "trackprocessor/TrackConstruction.h"
#include "view/background/LoadingWarp.h"
#include "view/racetrack/BasicRaceTrackView.h"

BasicRaceTrackCinema::BasicRaceTrackCinema(platform::DisplayObjectContainer* container,
                                           std::shared_ptr<TrackModel> track, platform::DisplayObjectPtr carView,
                                           double windowWidth, double windowHeight)
    : _container(container),
      _track(std::move(track)),
      _carView(std::move(carView)),
      _windowWidth(windowWidth),
      _windowHeight(windowHeight) {
  std::function<double()> reference;
  if (_carView) {
    // The car's body view carries its track position (the car view itself stays at the origin).
    platform::DisplayObject* car = _carView.get();
    // The bare pointer is kept valid by _carView, which is held until dispose. A car view with no
    // children counts as standing at 0.
    reference = [car] {
      auto* c = dynamic_cast<platform::DisplayObjectContainer*>(car);
      return c && c->numChildren() > 0 ? static_cast<double>(c->getChildAt(0)->x()) : 0.0;
    };
  }
  // Without a car the reference function stays empty. A window width of 960 gives 960 / 2 / 30 =
  // 16 for the second argument.
  _bodyOccluder = std::make_unique<OccludingBodySidescroller>(reference, windowWidth / 2 / 30);
}

BasicRaceTrackCinema::~BasicRaceTrackCinema() { dispose(); }

// The callbacks are stored before anything starts, so that they are in place whenever the build
// reports.
void BasicRaceTrackCinema::startBuild(Callback onDone, Callback onFailed) {
  _onDone = std::move(onDone);
  _onFailed = std::move(onFailed);
  if (showsLoadingWarp()) {
    _warp = std::make_shared<LoadingWarp>(_windowWidth, _windowHeight);
    if (_container) _container->addChild(_warp);
  }
  initRaceTrackView();
  if (_view) _view->orderLayers();
}

void BasicRaceTrackCinema::instanciateRaceTrackView() {
  // An existing view is kept, so a repeated init does not add a second one or a second finish
  // line.
  if (_view) return;
  _view = std::make_shared<BasicRaceTrackView>(_track ? _track->trackData() : nullptr, _windowWidth, _windowHeight);
  _view->initFinishLine();
}

void BasicRaceTrackCinema::initRaceTrackView() {
  for (auto& s : _segments) s->dispose();
  _segments.clear();
  instanciateRaceTrackView();
  const TrackData* data = _track ? _track->trackData() : nullptr;
  // The warp and the view already exist at this point, so the failure path can fade the warp as
  // usual.
  if (!data || data->detailSegmentCount() == 0) {
    // Reported on the next frame, as a build would be: the owner is still setting up.
    std::weak_ptr<bool> alive = _alive;
    platform::delayedCall(0, [this, alive] {
      if (!alive.expired()) fail("the track has no segments");
    });
    return;
  }
  _build = std::make_unique<TrackConstruction>(*data, false, true);
  // The construction's callbacks capture this, so they check the token first: once dispose has
  // reset _alive, the weak pointer is expired and they do nothing.
  std::weak_ptr<bool> alive = _alive;
  _build->start(
      [this, alive](const TrackConstruction::Segments&) {
        if (!alive.expired()) onCreated();
      },
      [this, alive](const std::string& reason) {
        if (!alive.expired()) fail(reason);
      });
}

void BasicRaceTrackCinema::fail(const std::string& reason) {
  Logger::LogError("track cinema: the track cannot be built: " + reason);
  // Nothing will follow the warp: it goes, so no loading picture runs on forever.
  if (_warp) _warp->fadeOut();
  if (_onFailed) {
    // A copy is called because the callback may dispose this cinema, which sets the member to null
    // while the function is still running.
    auto cb = _onFailed;
    cb();
  }
}

void BasicRaceTrackCinema::onCreated() {
  // The order below matters: the segments are taken from the build first, the view is filled from
  // them, and the layers reach the container before the owner hears that the track is ready.
  if (_disposed || !_build) return;
  _segments = _build->createdTrackSegments();
  for (const BodyHandle& b : _build->managedSleepingBodies())
    if (b.body) _bodyOccluder->addChild(b.body);
  if (_carView) _view->addToBackgroundLayer(_carView);
  _bodyOccluder->updateVisibleForced();
  _view->initSegments(_segments);
  addRaceTrackLayers();
  if (_warp && _container) {
    // Added again so that the warp lies above the track layers that have just joined the
    // container, and its fade uncovers them.
    _container->addChild(_warp);
    _warp->fadeOut();
  }
  _built = true;
  // The subclass hook comes before the owner's callback, and _built is already true for both.
  onBuilt();
  if (_onDone) {
    auto cb = _onDone;
    cb();
  }
  // The owner's callback may have disposed the cinema; no track is announced then.
  if (!_disposed) GlobalEventDispatcher::Instance().dispatchEventWith("tutorial.trackinitialized");
}

void BasicRaceTrackCinema::addRaceTrackLayers() {
  // The order of adding is the drawing order: background, track, foreground.
  if (!_container || !_view) return;
  _container->addChild(_view->backgroundNoOcc());
  _container->addChild(_view->occludedCenter());
  _container->addChild(_view->foregroundNoOcc());
}

void BasicRaceTrackCinema::update(double seconds) {
  if (_view) _view->update(seconds);
  _bodyOccluder->updateVisible();
}

bool BasicRaceTrackCinema::trackShownOnScreen() const {
  // The warp takes itself off the display once its fade is over.
  return _built && !_disposed && (!_warp || !_warp->parent());
}

void BasicRaceTrackCinema::toggleVisible(bool visible) {
  if (_view) _view->toggleVisible(visible);
}

void BasicRaceTrackCinema::initStartWall() {
  PhysicsContext* physics = PhysicsContext::Instance();
  const TrackData* data = _track ? _track->trackData() : nullptr;
  const Vec2* first = data ? data->getVertForIndex(0) : nullptr;
  if (!physics || !physics->isRunning() || !first) return;
  const Vec2 v = *first;
  // A block that ends at the first track vertex: for a vertex at (2, 5) it spans x from -1 to 2
  // and y from -5 to 5, which closes the track off on the side of smaller x.
  b2Vec2 corners[4] = {{static_cast<float>(v.x - 3), static_cast<float>(v.y - 10)},
                       {static_cast<float>(v.x), static_cast<float>(v.y - 10)},
                       {static_cast<float>(v.x), static_cast<float>(v.y)},
                       {static_cast<float>(v.x - 3), static_cast<float>(v.y)}};
  b2PolygonShape box;
  box.Set(corners, 4);
  b2FixtureDef fd;
  fd.shape = &box;
  fd.filter.categoryBits = PhysicsContext::TRACK_CATEGORY_BIT;
  // The corners are already in world coordinates, so the body sits at the origin with no rotation.
  physics->addBody2({0, 0}, 0, fd, b2_staticBody);
}

void BasicRaceTrackCinema::initSensorFinishLine() {
  PhysicsContext* physics = PhysicsContext::Instance();
  const TrackData* data = _track ? _track->trackData() : nullptr;
  if (!physics || !physics->isRunning() || !data || data->detailSegmentCount() == 0) return;
  const auto& verts = data->getDetailVertsForIndex(data->detailSegmentCount() - 1);
  if (verts.empty() || !verts.front() || !verts.back()) return;
  const Vec2 a = *verts.front(), b = *verts.back();
  b2PolygonShape box;
  // SetAsBox takes half sizes. A last segment from x 100 to 104 gives a half width of 2 around the
  // centre 102, and the sensor is 200 high. The minimum of 0.1 keeps the box from collapsing when
  // both ends share the same x.
  box.SetAsBox(static_cast<float>(std::max((b.x - a.x) / 2, 0.1)), 100.0f);
  b2FixtureDef fd;
  fd.shape = &box;
  fd.filter.categoryBits = PhysicsContext::TRACK_CATEGORY_BIT;
  physics->addSensor(
      {(a.x + b.x) / 2, (a.y + b.y) / 2}, fd, {},
      [](PhysicsUserData*, PhysicsUserData* other, b2Body*, b2Body*) {
        const auto* wheel = dynamic_cast<VisibleSensorUserData*>(other);
        // Contacts from bodies without the "trigger" sensor id do not end the race.
        if (!wheel || !wheel->sensorId() || *wheel->sensorId() != "trigger") return;
        // Asked for right after the step that touched the line, in the same
        // frame: the race state does not run (nor count its clock) once more,
        // so the race time is that of the frame before the touch, and a
        // finish in the frame the time runs out beats the time-out. Not
        // inside the step: the finish may end the race and stop the world.
        PhysicsContext* world = PhysicsContext::Instance();
        if (!world) return;
        world->whenUnlocked([] { StateMachineDispatcher::Instance().sendSwitchStateRequest("racefinished"); });
      },
      nullptr, nullptr);
}

void BasicRaceTrackCinema::dispose() {
  if (_disposed) return;
  _disposed = true;
  // Dropped before the teardown, so a build report or delayed failure that arrives later finds the
  // token expired.
  _alive.reset();
  if (_warp) {
    _warp->removeFromParent();
    _warp->dispose();
    _warp.reset();
  }
  for (auto& s : _segments) s->dispose();
  _segments.clear();
  // Takes all children off the container, including those added by others, without disposing them;
  // the warp and the view are disposed separately here.
  if (_container) _container->removeChildren(0, -1, false);
  // A car view that was never placed on a display is released but not disposed.
  if (_carView && _carView->parent()) {
    _carView->removeFromParent();
    _carView->dispose();
  }
  if (_view) _view->dispose();
  _view.reset();
  if (_build) _build->dispose();
  _build.reset();
  // The callbacks may hold references to the owner, so they are cleared here rather than at
  // destruction.
  _onDone = nullptr;
  _onFailed = nullptr;
  _container = nullptr;
  _carView.reset();
  _bodyOccluder->dispose();
}
