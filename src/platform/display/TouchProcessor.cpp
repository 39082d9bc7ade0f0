/*
 * Keeps the list of fingers that are down and sends one event for each change. A press picks its
 * target by hit test and is stored; later moves and the release find that entry by id and reuse
 * the target. Listeners run synchronously inside enqueue and cancelAll, so the list is brought up
 * to date before each dispatch.
 */
#include "platform/display/TouchProcessor.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayEvents.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/time/Clock.h"

namespace platform {

void TouchProcessor::enqueue(int id, TouchPhase phase, float x, float y) {
  auto it = std::find_if(_touches.begin(), _touches.end(), [id](const Active& a) { return a.touch.id == id; });
  double now = Clock::counterMs() / 1000.0;
  if (phase == TouchPhase::Began) {
    if (it != _touches.end()) return;  // already down
    Active a;
    a.touch.id = id;
    a.touch.phase = TouchPhase::Began;
    a.touch.globalX = a.touch.previousGlobalX = x;
    a.touch.globalY = a.touch.previousGlobalY = y;
    a.touch.timestamp = now;
    bool near = std::fabs(x - _lastTapX) < 25 && std::fabs(y - _lastTapY) < 25;
    // Each press is compared with the one before it, not with the first: presses at 0.0, 0.2 and
    // 0.4 seconds in one place count 1, 2, 3, although the last comes 0.4 seconds after the first.
    a.touch.tapCount = (now - _lastTapTime < 0.3 && near) ? _lastTapCount + 1 : 1;
    _lastTapTime = now;
    _lastTapX = x;
    _lastTapY = y;
    _lastTapCount = a.touch.tapCount;
    DisplayObject* hit = _stage.hitTest({x, y});
    // Empty space counts as a press on the stage. The flag tells this case apart from an object
    // that has died since, as both would leave the weak pointer empty.
    if (!hit || hit == &_stage) {
      a.targetIsStage = true;
    } else {
      a.target = hit->weak_from_this();
    }
    _touches.push_back(a);
    dispatch(_touches.back());
    return;
  }
  if (it == _touches.end()) return;  // moves without a press are hover: ignored
  it->touch.previousGlobalX = it->touch.globalX;
  it->touch.previousGlobalY = it->touch.globalY;
  it->touch.globalX = x;
  it->touch.globalY = y;
  it->touch.timestamp = now;
  // Any phase other than Ended is stored as Moved, Stationary included.
  it->touch.phase = phase == TouchPhase::Ended ? TouchPhase::Ended : TouchPhase::Moved;
  // A move to the same spot refreshes the stored time and previous position but sends no event.
  if (phase == TouchPhase::Moved && it->touch.previousGlobalX == x && it->touch.previousGlobalY == y) return;
  // The copy survives the erase below. An ended touch leaves the list before its listeners run, so
  // activeTouches() no longer counts it.
  Active copy = *it;
  if (phase == TouchPhase::Ended) _touches.erase(it);
  dispatch(copy);
}

void TouchProcessor::cancelAll() {
  // The list is emptied first, so the Ended events do not report the other cancelled touches as
  // Stationary.
  std::vector<Active> all = _touches;
  _touches.clear();
  for (auto& a : all) {
    a.touch.phase = TouchPhase::Ended;
    dispatch(a);
  }
}

void TouchProcessor::dispatch(Active& changed) {
  TouchEvent te;
  auto resolve = [&](const Active& a) {
    Touch t = a.touch;
    if (a.targetIsStage) {
      t.target = _stage.weak_from_this().lock();
    } else {
      t.target = a.target.lock();
    }
    return t;
  };
  Touch mine = resolve(changed);
  // The changed touch goes first, so a getTouch() without filters returns it. The others are
  // marked Stationary in the event's copies only; their stored phase stays.
  te.touches.push_back(mine);
  for (const Active& a : _touches) {
    if (a.touch.id == changed.touch.id) continue;
    Touch t = resolve(a);
    t.phase = TouchPhase::Stationary;
    te.touches.push_back(t);
  }
  Event e;
  e.type = DisplayEvents::TOUCH;
  e.bubbles = true;
  e.data = te;
  // A target that is gone (destroyed) leaves the stage to hear the touch.
  DisplayObject* target = mine.target ? mine.target.get() : &_stage;
  std::shared_ptr<DisplayObject> keep = mine.target;
  target->dispatchEvent(e);
}

}  // namespace platform
