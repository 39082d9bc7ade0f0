/*
 * Plays messages one by one as a chain of tweens. showMessage starts showNext when nothing runs;
 * showNext pops a message in, popOut shrinks it away, and the end of that tween announces it and
 * calls showNext again until the queue is empty. _running stays true along the chain, so a message
 * that arrives midway just waits.
 */
#include "ui/ActionTextfield.h"

#include "context/LayerContext.h"
#include "core/GlobalEventDispatcher.h"
#include "platform/tween/TweenManager.h"
#include "ui/ScaleHelper.h"
#include "ui/TextfieldFactory.h"

namespace {
// One target serves alpha and scale alike: the pop-in drives both to _restingScale, the pop-out
// both to 0.
platform::Tween scaleAndAlpha(platform::DisplayObject* o, double seconds, double to, platform::Easing easing = {}) {
  platform::Tween tw(o, seconds, std::move(easing));
  tw.animate(
      {[o] { return static_cast<double>(o->alpha()); }, [o](double v) { o->setAlpha(static_cast<float>(v)); }, to});
  tw.animate(
      {[o] { return static_cast<double>(o->scaleX()); }, [o](double v) { o->setScale(static_cast<float>(v)); }, to});
  return tw;
}
}  // namespace

ActionTextfield::ActionTextfield() {
  _tf = TextfieldFactory::getBlackTexfield(0.5 * LayerContext::WINDOW_WIDTH, 0.3 * LayerContext::WINDOW_HEIGHT, 60);
  _tf->setTouchable(false);
  addChild(_tf);
  _restingScale = scaleX();
  setTouchable(false);
  setVisible(false);
}

// The tweens hold bare pointers to this object, so they must be gone before it is.
ActionTextfield::~ActionTextfield() { platform::TweenManager::instance().removeTweens(this); }

void ActionTextfield::showMessage(std::shared_ptr<ActionTextFieldMessage> message) {
  if (!message) return;
  _queue.push_back(std::move(message));
  if (!_running) showNext();
}

void ActionTextfield::cancel() {
  if (_current) _current->dispose();
  _current.reset();
}

void ActionTextfield::showNext() {
  cancel();
  setVisible(false);
  _running = false;
  if (_queue.empty()) return;
  _running = true;
  setVisible(true);
  // Taken from the back: with A, B and C sent in a row, A plays at once, then C, then B.
  _current = _queue.back();
  _queue.pop_back();
  _tf->setText(_current->message());
  ScaleHelper::setPivotToCenter(*_tf);
  if (const auto& icon = _current->icon()) {
    ScaleHelper::setPivotToCenter(*icon);
    // Icon and text meet at y 0: with its pivot in the centre, an icon 40 high sits at -20 and
    // spans -40 to 0.
    icon->setPosition(0, -icon->height() / 2);
    addChild(icon);
    _tf->setPosition(0, _tf->height() / 2);
  } else {
    _tf->setPosition(0, 0);
  }
  addChild(_tf);  // to the front
  setAlpha(0);
  setScale(0);
  platform::Tween in = scaleAndAlpha(this, IN_SECONDS, _restingScale, platform::easing::easeInBounce);
  in.setDelay(IN_DELAY);
  in.onComplete = [this] { popOut(); };
  platform::TweenManager::instance().add(std::move(in));
}

void ActionTextfield::popOut() {
  platform::Tween out = scaleAndAlpha(this, OUT_SECONDS, 0);
  out.setDelay(HOLD_SECONDS);
  out.onComplete = [this] {
    // _running is still true here, so a message sent by a listener is queued and picked up by the
    // showNext below.
    GlobalEventDispatcher::Instance().dispatchEventWith(MESSAGE_FINISHED);
    showNext();
  };
  platform::TweenManager::instance().add(std::move(out));
}
