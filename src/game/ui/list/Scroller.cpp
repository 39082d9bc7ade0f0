/*
 * Turns the touches on one display object into drag callbacks through three states. A press stores
 * the touch id and point, a move beyond the threshold opens the drag, and the release hands over a
 * velocity and returns to Waiting. Other fingers have no effect meanwhile because the later states
 * compare the id.
 */
#include "ui/list/Scroller.h"

#include <cmath>

#include "platform/display/DisplayEvents.h"
#include "platform/display/TouchEvent.h"

Scroller::Scroller(platform::DisplayObject* target, std::function<void()> startMovementCB,
                   std::function<void(double, double)> movementCB,
                   std::function<void(platform::Point)> finishedMovementCB)
    : _target(target),
      _started(std::move(startMovementCB)),
      _moved(std::move(movementCB)),
      _finished(std::move(finishedMovementCB)) {
  // A touch keeps the object it went down on as its target and bubbles up,
  // so the target hears its finger over the whole stage.
  _listener = _target->addEventListener(platform::DisplayEvents::TOUCH, [this](platform::Event& e) { onTouch(e); });
}

Scroller::~Scroller() { dispose(); }

void Scroller::reset() {
  // The dropped finger is still down, so its remaining events are skipped until it ends.
  if (_mode != Mode::Waiting) _ignoredTouch = _touchId;
  _mode = Mode::Waiting;
  _touchId = -1;
}

void Scroller::onTouch(platform::Event& e) {
  const platform::TouchEvent* te = platform::TouchEvent::from(e);
  if (!te || !_target) return;
  for (const platform::Touch& t : te->getTouches(_target)) {
    if (t.id == _ignoredTouch) {
      if (t.phase == platform::TouchPhase::Ended) _ignoredTouch = -1;
      continue;
    }
    const platform::Point p = t.location();
    switch (_mode) {
      case Mode::Waiting:
        if (t.phase == platform::TouchPhase::Began) {
          _mode = Mode::Pressed;
          _touchId = t.id;
          _start = p;
        }
        break;
      case Mode::Pressed:
        if (t.id != _touchId) break;
        if (t.phase == platform::TouchPhase::Moved) {
          const double dx = p.x - _start.x, dy = p.y - _start.y;
          if (std::sqrt(dx * dx + dy * dy) > THRESHOLD) {
            _mode = Mode::Dragging;
            _deltas.clear();
            // Restarting here keeps the threshold distance out of the first delta: pressed at 0, a
            // move to 25 only starts the drag, and a move to 30 reports 5.
            _start = p;
            // Calls a copy, since dispose() inside the callback clears the member while it runs.
            if (auto cb = _started) cb();
          }
        } else if (t.phase == platform::TouchPhase::Ended) {
          reset();
          // reset() has just marked this finger as ignored, but it has ended already; a kept id
          // would block a later touch that reuses it.
          _ignoredTouch = -1;
        }
        break;
      case Mode::Dragging:
        if (t.id != _touchId) break;
        if (t.phase == platform::TouchPhase::Moved) {
          const platform::Point d{p.x - _start.x, p.y - _start.y};
          _start = p;
          if (_deltas.size() >= static_cast<std::size_t>(MAX_VELOCITIES)) _deltas.pop_front();
          _deltas.push_back(d);
          if (auto cb = _moved) cb(d.x, d.y);
        } else if (t.phase == platform::TouchPhase::Ended) {
          // The mean is in stage units per move event, not per second. A release right after the
          // drag start has no deltas and gives zero.
          platform::Point v{0, 0};
          for (const auto& d : _deltas) {
            v.x += d.x;
            v.y += d.y;
          }
          if (!_deltas.empty()) {
            v.x /= static_cast<float>(_deltas.size());
            v.y /= static_cast<float>(_deltas.size());
          }
          reset();
          _ignoredTouch = -1;
          if (auto cb = _finished) cb(v);
          return;  // the callback may dispose the list and this scroller
        }
        break;
    }
  }
}

// Clearing the target makes a second call, such as the one from the destructor, skip the listener
// removal.
void Scroller::dispose() {
  if (_target) _target->removeEventListener(_listener);
  _target = nullptr;
  _deltas.clear();
  _started = nullptr;
  _moved = nullptr;
  _finished = nullptr;
}
