/*
 * Moves the pictures of a recorded car along its steps. The constructor builds a view and an
 * adapter for the body and each tire; update advances a clock, finds the two steps around it and
 * places body and wheels between them. When no next step is left, it fades the pictures out and
 * calls the finished callback. dispose ends playback for good.
 */
#include "ghostcar/GhostCarPlayer.h"

#include "context/PhysicsContext.h"
#include "controller/view/IRaceViewFactory.h"
#include "controller/view/IRaceTrackView.h"
#include "ghostcar/GhostCarStep.h"
#include "model/car/CarDefinition.h"
#include "model/physics/BodyToDisplayObjectAdapter.h"

GhostCarPlayer::GhostCarPlayer(GhostCarStep* first, const CarDefinition& carDefinition, IRaceTrackView* trackView,
                               IRaceViewFactory& views, bool withAlpha, std::function<void()> finishedCB)
    : _current(first), _next(first ? first->next() : nullptr), _finishedCB(std::move(finishedCB)) {
  _bodyView = views.carGraphic(carDefinition);
  _bodyAdapter = std::make_shared<BodyToDisplayObjectAdapter>(_bodyView, "ghostcar");
  if (trackView) trackView->addToBackgroundLayer(*_bodyView);
  for (const auto& tire : carDefinition.tires()) {
    // Diameter scaled by WORLD_SCALE; a missing tire gets size 0 and an empty id but still a view,
    // which keeps wheel indices equal to tire indices.
    const double size = tire ? 2.0 * tire->physicsRadius() * PhysicsContext::WORLD_SCALE : 0.0;
    auto wheel = views.tireGraphic(carDefinition, size);
    _wheelViews.push_back(wheel);
    _wheelAdapters.push_back(
        std::make_shared<BodyToDisplayObjectAdapter>(wheel, tire ? tire->tireId().value_or("") : std::string()));
    if (trackView) trackView->addToBackgroundLayer(*wheel);
  }
  setAlpha(withAlpha ? START_ALPHA : 1.0);
}

GhostCarPlayer::~GhostCarPlayer() = default;

void GhostCarPlayer::setAlpha(double alpha) {
  if (_bodyView) _bodyView->setAlpha(alpha);
  for (auto& w : _wheelViews) w->setAlpha(alpha);
}

void GhostCarPlayer::update(double timeDelta) {
  if (!_current || !_bodyView) return;
  _clock += timeDelta;
  // Skips the steps the clock has passed, nine at most, so a longer backlog is worked off over
  // several updates.
  for (int i = 0; i < MAX_ADVANCES_PER_UPDATE && _next && _next->rTimestamp() <= _clock; ++i) {
    _current = _next;
    _next = _current->next();
  }
  if (!_next) {
    if (!_fadeStarted) {
      _fadeStarted = true;
      _bodyView->fadeOutAndHide(FADE_SECONDS);
      for (auto& w : _wheelViews) w->fadeOutAndHide(FADE_SECONDS);
    }
    if (_finishedCB) {
      // Cleared before the call, so it runs once and may itself set a successor, which the next
      // update calls.
      auto cb = std::move(_finishedCB);
      _finishedCB = nullptr;
      cb();
    }
    return;
  }
  _globalPosition = _bodyView->globalPosition();
  const double span = _next->rTimestamp() - _current->rTimestamp();
  // Steps at 1.0 and 1.2 with the clock at 1.05 give t = 0.25, so x from 100 to 140 becomes 110.
  // Equal timestamps would divide by zero, hence t = 0.
  const double t = span == 0.0 ? 0.0 : (_clock - _current->rTimestamp()) / span;
  const auto& cb = _current->body();
  const auto& nb = _next->body();
  _bodyX = cb.x() + (nb.x() - cb.x()) * t;
  _bodyY = cb.y() + (nb.y() - cb.y()) * t;
  _bodyAdapter->setFromPXCoords(_bodyX, _bodyY, cb.r() + (nb.r() - cb.r()) * t, 0.0);
  const auto& ct = _current->tires();
  const auto& nt = _next->tires();
  for (std::size_t i = 0; i < _wheelAdapters.size() && i < ct.size() && i < nt.size(); ++i) {
    const double x = ct[i].x() + (nt[i].x() - ct[i].x()) * t;
    const double y = ct[i].y() + (nt[i].y() - ct[i].y()) * t;
    // Wheels turn by the recorded speed instead of interpolated angles: rv 10 over 0.02 adds 0.2.
    const double rotation = _wheelAdapters[i]->rotation() + ct[i].rv() * timeDelta;
    _wheelAdapters[i]->setFromPXCoords(x, y, rotation, ct[i].rv());
  }
}

void GhostCarPlayer::dispose() {
  _finishedCB = nullptr;
  if (_bodyAdapter) _bodyAdapter->dispose();
  for (auto& a : _wheelAdapters) a->dispose();
  _wheelAdapters.clear();
  _current = _next = nullptr;
}
