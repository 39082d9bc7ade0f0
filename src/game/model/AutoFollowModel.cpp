/*
 * Moves a point along the track by interpolating between two neighbouring vertices, then converts
 * it to a stage position. The constructor flattens the segments into a forward list and its
 * reverse, and update walks one list and switches to the other at its end.
 */
#include "model/AutoFollowModel.h"

#include "context/PhysicsContext.h"
#include "controller/view/IRaceTrackView.h"
#include "core/utils/TrackData.h"

AutoFollowModel::AutoFollowModel(IRaceTrackView* trackView, double containerScale, double vps, const TrackData& track)
    : _stretchTime(vps), _timeLeft(vps), _containerScale(containerScale), _trackView(trackView) {
  for (const auto& seg : track.detailVertSegments()) {
    // Starts at 1, so the first vertex of each segment is left out.
    for (std::size_t i = 1; i < seg.detailVerts.size(); ++i) {
      if (seg.detailVerts[i]) _forward.push_back(*seg.detailVerts[i]);
    }
  }
  _backward.assign(_forward.rbegin(), _forward.rend());
  if (_forward.size() >= 2) {
    _from = _forward[0];
    _to = _forward[1];
  } else if (!_forward.empty()) {
    _from = _to = _forward[0];
  }
}

void AutoFollowModel::update(double timedelta) {
  // Taken before the time is reduced: with a stretch of 0.5 s and 0.2 s left, t is 0.6.
  const double t = _stretchTime != 0.0 ? 1.0 - _timeLeft / _stretchTime : 1.0;
  _x = (_from.x + (_to.x - _from.x) * t) * PhysicsContext::WORLD_SCALE;
  _y = (_from.y + (_to.y - _from.y) * t) * PhysicsContext::WORLD_SCALE;
  _timeLeft -= timedelta;
  if (_timeLeft <= 0.0 && _forward.size() >= 2) {
    // Adding instead of resetting carries the overrun into the next stretch.
    _timeLeft += _stretchTime;
    ++_index;
    if (_index + 1 >= _current->size()) {
      // The last vertex of one list is the first of the other, so the turn makes no jump.
      _index = 0;
      _current = _current == &_forward ? &_backward : &_forward;
    }
    _from = (*_current)[_index];
    _to = (*_current)[_index + 1];
  }
  const StagePoint local{_x * _containerScale, _y * _containerScale};
  _globalPosition = _trackView ? _trackView->getForegroundLocalToGlobal(local) : local;
}

void AutoFollowModel::dispose() {
  _forward.clear();
  _backward.clear();
  _trackView = nullptr;
}
