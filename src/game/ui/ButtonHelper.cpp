/*
 * Turns the touch events of one display object into callbacks and switches its touches off while a
 * list moves. The target is held as a plain pointer that dispose() still uses, so it must outlive
 * the helper or the helper must be disposed first.
 */
#include "ui/ButtonHelper.h"

#include "platform/display/DisplayEvents.h"
#include "platform/display/TouchEvent.h"
#include "ui/UIEventDispatcher.h"

ButtonHelper::ButtonHelper(platform::DisplayObject* target) : _target(target) {
  _touchListener =
      _target->addEventListener(platform::DisplayEvents::TOUCH, [this](platform::Event& e) { onTouch(e); });
  auto& lists = UIEventDispatcher::Instance();
  _startListener = lists.addEventListener(UIEventDispatcher::LIST_MOVEMENT_START, [this](platform::Event&) {
    if (!_target || _locked) return;
    _locked = true;
    // Saved only on the first start message: a second one would store the false set here, and the
    // stop would then leave the target untouchable.
    _touchableBeforeLock = _target->touchable();
    _target->setTouchable(false);
  });
  _stopListener = lists.addEventListener(UIEventDispatcher::LIST_MOVEMENT_STOP, [this](platform::Event&) {
    if (!_target || !_locked) return;
    _locked = false;
    _target->setTouchable(_touchableBeforeLock);
  });
}

ButtonHelper::~ButtonHelper() { dispose(); }

platform::Point ButtonHelper::localMouse() const { return _target ? _target->globalToLocal(_last) : _last; }

void ButtonHelper::onTouch(platform::Event& e) {
  if (!_target || !_target->visible() || !_target->touchable()) return;
  const platform::TouchEvent* te = platform::TouchEvent::from(e);
  if (!te) return;
  auto run = [this](const platform::Touch& t, const Callback& cb) {
    _last = t.location();
    auto call = cb;  // the callback may dispose this helper
    auto data = _data;
    call(data);
  };
  // A phase without a callback or without a touch falls through to the next.
  if (_start)
    if (auto t = te->getTouch(_target, platform::TouchPhase::Began)) return run(*t, _start);
  if (_end)
    if (auto t = te->getTouch(_target, platform::TouchPhase::Ended)) return run(*t, _end);
  if (_move)
    if (auto t = te->getTouch(_target, platform::TouchPhase::Moved)) return run(*t, _move);
}

void ButtonHelper::dispose() {
  if (!_target) return;
  auto& lists = UIEventDispatcher::Instance();
  lists.removeEventListener(_startListener);
  lists.removeEventListener(_stopListener);
  _target->removeEventListener(_touchListener);
  // A helper disposed in mid-drag hears no stop message, so the touchability is given back here.
  if (_locked) _target->setTouchable(_touchableBeforeLock);
  _locked = false;
  _target = nullptr;
  _start = _end = _move = nullptr;
  _data.reset();
}
