/*
 * Stands in for the drawn race: init hands the track's data to a TrackConstruction and passes its
 * outcome on to the caller's callbacks. The start wall and finish sensor are computed from the
 * track's vertices and added to the shared PhysicsContext, and a wheel at the finish asks the
 * state machine to switch. Camera calls only store their arguments in public fields for a test to
 * read. The track and views are held by reference, so both must outlive this object.
 */
#pragma once
#include <vector>
#include <box2d/box2d.h>

#include <functional>
#include <memory>

#include "context/PhysicsContext.h"
#include "controller/view/IRaceCinema.h"
#include "controller/view/null/NullRaceViewFactory.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "core/utils/TrackData.h"
#include "model/TrackModel.h"
#include "model/physics/VisibleSensorUserData.h"
#include "trackprocessor/TrackConstruction.h"

// A race cinema without a display, for headless races: it runs the track
// construction, makes the start wall and the finish-line sensor, and keeps
// what the camera was told.
class HeadlessRaceCinema : public IRaceCinema {
 public:
  HeadlessRaceCinema(TrackModel& track, NullRaceViewFactory& views) : _track(track), _views(views) {}
  ~HeadlessRaceCinema() override { dispose(); }

  void init(std::function<void()> onDone, std::function<void()> onFailed) override {
    _build = std::make_unique<TrackConstruction>(*_track.trackData(), false, true);
    // The built segments are dropped, as nothing here draws them. onFailed may be empty, but
    // onDone is called unchecked and must be set.
    _build->start([onDone](const TrackConstruction::Segments&) { onDone(); },
                  [onFailed](const std::string&) { if (onFailed) onFailed(); });
  }
  void update(double) override { ++updates; }
  IRaceTrackView* raceTrackView() override { return &_views; }
  void setCameraScale(double s) override { scale = s; }
  void setFollowObject(ICamFollow* f) override { follow = f; }
  void jumpToFollowObjectImmediately() override {}
  void setVProvider(IVelocityProvider* p) override { vProvider = p; }
  double getCameraFollowSmoothing() const override { return smoothing; }
  void setCameraFollowSmoothing(double s) override {
    smoothing = s;
    smoothings.push_back(s);
  }
  void initStartWall() override {
    const Vec2* firstVert = _track.trackData()->getVertForIndex(0);
    if (!firstVert) return;
    const Vec2 first = *firstVert;
    b2PolygonShape box;
    // The body sits at the origin, so this offset is in world coordinates. With a first vertex at
    // (4, 10) the wall spans x 1 to 4 and y 0 to 10, its right side on the vertex.
    box.SetAsBox(1.5f, 5.0f, b2Vec2(static_cast<float>(first.x - 1.5), static_cast<float>(first.y - 5)), 0);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.filter.categoryBits = PhysicsContext::TRACK_CATEGORY_BIT;
    PhysicsContext::Instance()->addBody2({0, 0}, 0, fd, b2_staticBody);
  }
  void initFinishLine() override {
    const auto& verts = _track.trackData()->getDetailVertsForIndex(_track.trackData()->detailSegmentCount() - 1);
    if (verts.empty()) return;
    const Vec2 a = *verts.front(), b = *verts.back();
    b2PolygonShape box;
    // SetAsBox takes half sizes: a.x = 90 and b.x = 94 give 2, and centred at 92 the sensor covers
    // exactly that last segment's width.
    box.SetAsBox(static_cast<float>((b.x - a.x) / 2), 100.0f);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.filter.categoryBits = PhysicsContext::TRACK_CATEGORY_BIT;
    PhysicsContext::Instance()->addSensor(
        {(a.x + b.x) / 2, (a.y + b.y) / 2}, fd, {},
        [](PhysicsUserData*, PhysicsUserData* other, b2Body*, b2Body*) {
          const auto* wheel = dynamic_cast<VisibleSensorUserData*>(other);
          // The id is optional, so it is tested before it is read.
          if (wheel && wheel->sensorId() && *wheel->sensorId() == "trigger") {
            StateMachineDispatcher::Instance().sendSwitchStateRequest("racefinished");
          }
        },
        nullptr, nullptr);
  }
  void playCarFinishedAnimation() override {}
  void toggleVisible(bool v) override { visible = v; }
  void dispose() override {
    // The reset makes a second call harmless, which the destructor relies on after an explicit
    // dispose.
    if (_build) _build->dispose();
    _build.reset();
  }

  ICamFollow* follow = nullptr;
  IVelocityProvider* vProvider = nullptr;
  double scale = 0;
  double smoothing = 0.275;
  // The initial 0.275 is not in it.
  std::vector<double> smoothings;  // every value the camera's follow smoothing was set to
  bool visible = true;
  int updates = 0;

 private:
  TrackModel& _track;
  NullRaceViewFactory& _views;
  std::unique_ptr<TrackConstruction> _build;
};
