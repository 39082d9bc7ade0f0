/*
 * Reuses the race track build for the editor and adds a camera that eases towards a chosen
 * segment. The caller runs init first, which creates the view and starts the build.
 * onCenterOnSegment then sets a horizontal target, and update moves the camera towards it frame by
 * frame until it is close enough to snap. The vertical position is not eased but worked out anew
 * from the track height at the current scroll position.
 */
#include "view/edittrack/EditRaceTrackCinema.h"

#include <cmath>

#include "context/PhysicsContext.h"
#include "core/logging/Logger.h"
#include "core/utils/TrackData.h"
#include "model/TrackModel.h"
#include "view/racetrack/BasicRaceTrackView.h"

EditRaceTrackCinema::EditRaceTrackCinema(platform::DisplayObjectContainer* container, std::shared_ptr<TrackModel> track,
                                         double windowWidth, double windowHeight)
    : BasicRaceTrackCinema(container, track, nullptr, windowWidth, windowHeight),
      _editTrack(std::move(track)),
      _centerY(0.5 * windowHeight) {}

// The qualified call runs this class's own cleanup first. The base destructor then calls its
// dispose again, which returns at once.
EditRaceTrackCinema::~EditRaceTrackCinema() { EditRaceTrackCinema::dispose(); }

void EditRaceTrackCinema::init(std::function<void()> onBuilt) {
  const TrackData* data = _track ? _track->trackData() : nullptr;
  if (!data || data->detailSegmentCount() == 0) {
    // Nothing to draw; the editor still opens so the player is not stuck.
    Logger::LogWarning("edit track: the own track has no geometry");
    if (onBuilt) onBuilt();
    return;
  }
  startBuild(onBuilt, [onBuilt] {
    Logger::LogError("edit track: the own track could not be built; the editor opens without its picture");
    if (onBuilt) onBuilt();
  });
  // startBuild creates the view before it returns, so the scale can be set without waiting for the
  // build to finish.
  if (_view) {
    _view->setCamScale(CAM_SCALE);
    _view->orderLayers();
  }
}

// Runs from the base class once the segments stand, before the callback given to init.
void EditRaceTrackCinema::onBuilt() {
  const TrackData* data = _track ? _track->trackData() : nullptr;
  if (!data || data->detailSegmentCount() == 0) return;
  const auto& verts = data->getDetailVertsForIndex(data->detailSegmentCount() - 1);
  const Vec2 end = verts.empty() || !verts.back() ? Vec2{} : *verts.back();
  Logger::Log("edit track: built " + std::to_string(_track->trackpartids().size()) + " parts (" +
              std::to_string(segments().size()) + " segments), last vertex " + std::to_string(end.x) + " " +
              std::to_string(end.y));
}

void EditRaceTrackCinema::onCenterOnSegment(int segmentIndex) {
  _currentIndex = segmentIndex;
  const TrackData* data = _track ? _track->trackData() : nullptr;
  const Vec2* c = data ? data->getCenterVertForSegmentIndex(segmentIndex) : nullptr;
  if (!c || !_view) return;
  // The camera offset that puts the segment at mid-screen: with a window width of 960, a track
  // pixel of 2000 and a scale of 0.15, it is 480 - 300 = 180.
  _targetX = 0.5 * _windowWidth - c->x * PhysicsContext::WORLD_SCALE * _view->camScale();
  _softScroll = true;
}

void EditRaceTrackCinema::update(double timeDelta) {
  BasicRaceTrackCinema::update(timeDelta);
  if (!_softScroll || !_view || !_editTrack) return;
  const double scale = _view->camScale();
  // Eased per call, whatever timeDelta is: a distance of 100 shrinks to 75, then to about 56. It
  // would never quite reach the target, hence the snap below.
  const double x = _view->camX() + (_targetX - _view->camX()) * SCROLL_EASING;
  _view->setCamX(x);
  // The track pixel at the middle of the screen, and the track's height there.
  const double centerX = TrackModel::getXPositionOnScreenCenter(x / scale, _windowWidth / scale);
  const double avg = _editTrack->getAverageYPositionForXPosition(centerX, PhysicsContext::WORLD_SCALE);
  _view->setCamY(_centerY - avg * scale);
  if (std::abs(_targetX - x) < SNAP_DISTANCE) {
    _view->setCamX(_targetX);
    _softScroll = false;
  }
}

void EditRaceTrackCinema::dispose() {
  // A flag separate from the base's, so this part also runs once when both destructor and owner
  // call it.
  if (_editDisposed) return;
  _editDisposed = true;
  BasicRaceTrackCinema::dispose();
  _editTrack.reset();
}
