/*
 * Builds a track through TrackConstruction, gathers the resulting visuals in one sprite and moves
 * that sprite to imitate a camera. init must come first, as update and place do nothing until the
 * sprite exists. onCenterOnSegment only sets a target in track pixels; update brings the camera
 * position closer to it and place turns that position into sprite coordinates. The construction
 * object is kept until dispose, after the sprite has let go of the visuals.
 */
#include "view/edittrack/PlainEditTrackCinema.h"

#include <algorithm>
#include <cmath>

#include "context/LayerContext.h"
#include "context/PhysicsContext.h"
#include "core/logging/Logger.h"
#include "model/TrackModel.h"
#include "trackprocessor/TrackBuildEnvironment.h"
#include "trackprocessor/TrackConstruction.h"
#include "ui/KPanel.h"

PlainEditTrackCinema::PlainEditTrackCinema(std::shared_ptr<TrackModel> track) : _track(std::move(track)) {}

PlainEditTrackCinema::~PlainEditTrackCinema() { dispose(); }

void PlainEditTrackCinema::init(std::function<void()> onBuilt) {
  TrackData* data = _track ? _track->trackData() : nullptr;
  auto done = [this, onBuilt](const TrackConstruction::Segments& segments) {
    _view = std::make_shared<platform::Sprite>();
    _view->setTouchable(false);
    for (const auto& v : TrackConstruction::collectVisuals(segments)) _view->addChild(v);
    if (LayerContext* layers = LayerContext::Instance()) {
      // Outside races nothing may have put the game layer on the stage yet.
      if (!layers->layerGame()->parent()) layers->resetGameRenderer();
      layers->layerGame()->addChild(_view);
    }
    _built = true;
    logBuilt(segments.size());
    // Aims at the segment chosen so far, then copies the target into the camera, so the picture
    // opens there at once instead of gliding in from the origin.
    onCenterOnSegment(_index);
    _camX = _targetX;
    _camY = _targetY;
    place();
    if (onBuilt) onBuilt();
  };
  if (!data) {
    // Nothing to draw; the editor still opens so the player is not stuck.
    Logger::LogWarning("edit track: the own track has no geometry");
    _built = true;
    if (onBuilt) onBuilt();
    return;
  }
  // The environment is filled before the construction is made and started.
  TrackBuildEnvironment::fillFromGame();
  _construction = std::make_unique<TrackConstruction>(*data, true, false);
  // On failure _built is set and the callback still runs, but _view stays null.
  _construction->start(done, [this, onBuilt](const std::string& reason) {
    Logger::LogError("edit track: the track could not be built: " + reason);
    _built = true;
    if (onBuilt) onBuilt();
  });
}

// Called only after a successful build, so the track and its data are used without null checks.
void PlainEditTrackCinema::logBuilt(std::size_t createdSegments) const {
  TrackData* data = _track->trackData();
  const int last = data->detailSegmentCount() - 1;
  const auto& verts = data->getDetailVertsForIndex(last);
  const Vec2 end = verts.empty() || !verts.back() ? Vec2{} : *verts.back();
  Logger::Log("edit track: built " + std::to_string(_track->trackpartids().size()) + " parts (" +
              std::to_string(createdSegments) + " segments), last vertex " + std::to_string(end.x) + " " +
              std::to_string(end.y));
}

void PlainEditTrackCinema::onCenterOnSegment(int segmentIndex) {
  // Negative indices count as the first segment. If the segment has no centre, the index changes
  // but the earlier target stays.
  _index = std::max(0, segmentIndex);
  TrackData* data = _track ? _track->trackData() : nullptr;
  if (!data) return;
  if (const Vec2* v = data->getCenterVertForSegmentIndex(_index)) {
    _targetX = v->x * PhysicsContext::WORLD_SCALE;
    _targetY = v->y * PhysicsContext::WORLD_SCALE;
  }
}

void PlainEditTrackCinema::update(double timeDelta) {
  if (!_view) return;
  // At 1/60 s a step covers a tenth of the distance left. A frame longer than 1/6 s would give a
  // share above 1 and overshoot, so it is capped and lands on the target.
  const double k = std::min(1.0, timeDelta * GLIDE_PER_SECOND);
  _camX += (_targetX - _camX) * k;
  _camY += (_targetY - _camY) * k;
  place();
}

void PlainEditTrackCinema::place() {
  if (!_view) return;
  _view->setScale(static_cast<float>(CAM_SCALE));
  // Subtracting the scaled camera position puts that track point at half the window width, and in
  // the next line at 45 % of the height.
  _view->setX(static_cast<float>(0.5 * LayerContext::WINDOW_WIDTH - _camX * CAM_SCALE));
  _view->setY(static_cast<float>(0.45 * LayerContext::WINDOW_HEIGHT - _camY * CAM_SCALE));
}

// Can be called repeatedly, since both pointers are cleared; the destructor relies on this after
// an explicit dispose.
void PlainEditTrackCinema::dispose() {
  if (_view) {
    _view->removeFromParent();
    _view->removeChildren();
    _view.reset();
  }
  if (_construction) {
    _construction->dispose();
    _construction.reset();
  }
}
