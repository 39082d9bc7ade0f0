/*
 * Adapts a display object to the race interfaces and finds it again behind them. Fades are
 * registered with the tween manager under the object itself, so a new fade or a release cancels
 * the running one.
 */
#include "view/racetrack/RaceDisplayObject.h"

#include "core/pool/IPoolable.h"
#include "core/pool/ObjectPoolProvider.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "ui/animation/TweenProps.h"

platform::DisplayObjectPtr RaceDisplayObject::displayOf(IRaceDisplayObject& object) {
  if (auto* r = dynamic_cast<IDisplayBacked*>(&object)) return r->displayObject();
  return nullptr;
}

void RaceDisplayObject::setPosition(double x, double y) {
  _object->setX(static_cast<float>(x));
  _object->setY(static_cast<float>(y));
}

StagePoint RaceDisplayObject::globalPosition() const {
  const platform::Point p = _object->localToGlobal({0, 0});
  return {p.x, p.y};
}

void RaceDisplayObject::fadeOutAndHide(double seconds) {
  platform::DisplayObject* o = _object.get();
  platform::TweenManager::instance().removeTweens(o);
  platform::Tween t(o, seconds, platform::easing::linear);
  t.animate(tween_props::alpha(o, 0.0));
  // The alpha stays at 0 after hiding, so showing the picture again takes setAlpha() as well as
  // setVisible().
  t.onComplete = [o] { o->setVisible(false); };
  platform::TweenManager::instance().add(std::move(t));
}

void RaceDisplayObject::setPose(double xPx, double yPx, double rotationRad) {
  _object->setX(static_cast<float>(xPx));
  _object->setY(static_cast<float>(yPx));
  _object->setRotation(static_cast<float>(rotationRad));
}

void RaceDisplayObject::releaseView() {
  // Comes first, so that a fade's end cannot hide a pooled picture already in use elsewhere.
  // Pooled pictures are detached but not disposed, as the pool hands them out again.
  platform::TweenManager::instance().removeTweens(_object.get());
  if (auto* pooled = dynamic_cast<IPoolable*>(_object.get())) {
    _object->removeFromParent();
    ObjectPoolProvider::Instance().freeObjectFromPool(pooled);
    return;
  }
  _object->removeFromParent();
  _object->dispose();
}
