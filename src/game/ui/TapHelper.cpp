/*
 * Turns raw touches into begin, end, cancel and outside callbacks. A listener on the target
 * follows the press through _down and _cancelled, while one on the stage looks for touches that
 * end elsewhere. Handlers are copied before they are called, because a handler may dispose this
 * helper and so clear the stored functions.
 */
#include "ui/TapHelper.h"

#include <cmath>

#include "platform/display/DisplayEvents.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"

TapHelper::TapHelper(platform::DisplayObject* target, Handler onBeginTouch, Handler onEndTouch, Handler onCancelTouch)
    : _target(target),
      _began(std::move(onBeginTouch)),
      _ended(std::move(onEndTouch)),
      _cancel(std::move(onCancelTouch)) {
  _touchListener =
      _target->addEventListener(platform::DisplayEvents::TOUCH, [this](platform::Event& e) { onTargetTouch(e); });
  // The target may not be on a stage yet, or may move to another, so the stage listener is
  // attached again whenever it is added.
  _addedListener =
      _target->addEventListener(platform::DisplayEvents::ADDED_TO_STAGE, [this](platform::Event&) { attachStage(); });
  attachStage();
}

TapHelper::~TapHelper() { dispose(); }

// Touches bubble up to the stage, so one listener there sees every touch.
void TapHelper::attachStage() {
  if (!_target) return;
  platform::Stage* stage = _target->stage();
  if (!stage) return;
  auto current = _stage.lock();
  // Being added again to the same stage must not register a second listener, or the outside
  // handler would run twice.
  if (current.get() == stage) return;
  if (current) current->removeEventListener(_stageListener);
  // Held weakly, so the helper does not keep the stage alive and dispose can tell when it is gone.
  _stage = stage->weak_from_this();
  _stageListener =
      stage->addEventListener(platform::DisplayEvents::TOUCH, [this](platform::Event& e) { onStageTouch(e); });
}

void TapHelper::onTargetTouch(platform::Event& e) {
  const platform::TouchEvent* te = platform::TouchEvent::from(e);
  if (!te || !_target) return;
  auto touches = te->getTouches(_target);
  if (touches.empty()) return;
  const platform::Touch& t = touches.front();
  switch (t.phase) {
    case platform::TouchPhase::Began: {
      // A further Began during a press, such as from a second finger, does not restart it or move
      // its starting point.
      if (_down) return;
      _down = true;
      _start = t.location();
      _cancelled = false;
      if (auto h = _began) h();
      return;
    }
    case platform::TouchPhase::Moved: {
      if (!_down) return;
      const double dx = t.globalX - _start.x, dy = t.globalY - _start.y;
      // Measured straight from the start, not along the path: a move of (12, 16) is exactly 20 and
      // still a tap, while (13, 16) is about 20.6 and cancels. Clearing _down makes the cancel
      // handler run once per press.
      if (std::sqrt(dx * dx + dy * dy) > CANCEL_DISTANCE) {
        _cancelled = true;
        _down = false;
        if (auto h = _cancel) h();
      }
      return;
    }
    case platform::TouchPhase::Ended: {
      if (_cancelled || !_ended || !_down) return;
      _down = false;
      // The handler may dispose whoever owns this helper: nothing of it is
      // touched afterwards.
      auto h = _ended;
      h();
      return;
    }
    default:
      return;
  }
}

void TapHelper::onStageTouch(platform::Event& e) {
  if (!_outside || !_target) return;
  const platform::TouchEvent* te = platform::TouchEvent::from(e);
  if (!te || te->touches.empty()) return;
  // A touch on the target belongs to the other listener. Only the end of the first touch counts,
  // so a press outside does nothing until it is lifted.
  if (!te->getTouches(_target).empty()) return;
  if (te->touches.front().phase != platform::TouchPhase::Ended) return;
  auto h = _outside;
  h();
}

void TapHelper::dispose() {
  // The listeners capture this and must be removed. _target is a raw pointer, so the target must
  // still exist at the first call; later calls, such as the destructor's, find it null and skip
  // it.
  if (_target) {
    _target->removeEventListener(_touchListener);
    _target->removeEventListener(_addedListener);
  }
  if (auto stage = _stage.lock()) stage->removeEventListener(_stageListener);
  _stage.reset();
  _target = nullptr;
  _began = _ended = _cancel = _outside = nullptr;
}
