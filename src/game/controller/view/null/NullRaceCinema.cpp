/*
 * Runs the track side of a race without drawing. init hands the track data to a construction that
 * reports back through callbacks, and the two init...Line/Wall steps add a static wall at the
 * start and a sensor at the end. Both steps do nothing without track data or a physics context, so
 * the context must exist before they are called.
 */
#include "controller/view/null/NullRaceCinema.h"

#include <box2d/box2d.h>

#include "context/PhysicsContext.h"
#include "core/statemachine/StateMachineDispatcher.h"
#include "core/utils/TrackData.h"
#include "model/TrackModel.h"
#include "model/physics/VisibleSensorUserData.h"
#include "trackprocessor/TrackConstruction.h"

NullRaceCinema::NullRaceCinema(TrackModel& track, NullRaceViewFactory& views) : _track(track), _views(views) {}

// Defined here, where TrackConstruction is a complete type, because the unique_ptr has to be able
// to delete it.
NullRaceCinema::~NullRaceCinema() { dispose(); }

void NullRaceCinema::init(std::function<void()> onDone, std::function<void()> onFailed) {
  if (!_track.trackData()) {
    if (onFailed) onFailed();
    return;
  }
  _build = std::make_unique<TrackConstruction>(*_track.trackData(), false, true);
  _build->start(
      [onDone](const TrackConstruction::Segments&) {
        if (onDone) onDone();
      },
      [onFailed](const std::string&) {
        if (onFailed) onFailed();
      });
}

void NullRaceCinema::initStartWall() {
  const Vec2* firstVert = _track.trackData() ? _track.trackData()->getVertForIndex(0) : nullptr;
  if (!firstVert || !PhysicsContext::Instance()) return;
  const Vec2 first = *firstVert;
  b2PolygonShape box;
  // SetAsBox takes half sizes, so the wall is 3 by 10 with its right edge on the first vertex: for
  // (4, 20) it covers x 1 to 4 and y 10 to 20.
  box.SetAsBox(1.5f, 5.0f, b2Vec2(static_cast<float>(first.x - 1.5), static_cast<float>(first.y - 5)), 0);
  b2FixtureDef fd;
  fd.shape = &box;
  fd.filter.categoryBits = PhysicsContext::TRACK_CATEGORY_BIT;
  PhysicsContext::Instance()->addBody2({0, 0}, 0, fd, b2_staticBody);
}

void NullRaceCinema::initFinishLine() {
  const TrackData* td = _track.trackData();
  if (!td || td->detailSegmentCount() == 0 || !PhysicsContext::Instance()) return;
  const auto& verts = td->getDetailVertsForIndex(td->detailSegmentCount() - 1);
  if (verts.empty()) return;
  const Vec2 a = *verts.front(), b = *verts.back();
  b2PolygonShape box;
  // The sensor is as wide as the last segment and 200 high: ends at x 90 and 96 give a half width
  // of 3, centred on 93.
  box.SetAsBox(static_cast<float>((b.x - a.x) / 2), 100.0f);
  b2FixtureDef fd;
  fd.shape = &box;
  fd.filter.categoryBits = PhysicsContext::TRACK_CATEGORY_BIT;
  PhysicsContext::Instance()->addSensor(
      {(a.x + b.x) / 2, (a.y + b.y) / 2}, fd, {},
      [](PhysicsUserData*, PhysicsUserData* other, b2Body*, b2Body*) {
        // Other bodies give null here and are ignored. No earlier touch is remembered, so another
        // trigger contact asks again.
        const auto* wheel = dynamic_cast<VisibleSensorUserData*>(other);
        // Right after the step, in the same frame (the finish may stop the world).
        if (wheel && wheel->sensorId() && *wheel->sensorId() == "trigger") {
          PhysicsContext::Instance()->whenUnlocked(
              [] { StateMachineDispatcher::Instance().sendSwitchStateRequest("racefinished"); });
        }
      },
      nullptr, nullptr);
}

void NullRaceCinema::dispose() {
  if (_build) _build->dispose();
  _build.reset();
}
