/*
 * Moves a display object with its body and gives it up once on release.
 */
#include "model/physics/DisplayObjectBodyView.h"

#include "platform/display/Animatable.h"
#include "platform/display/AnimationClock.h"

void DisplayObjectBodyView::setPose(double xPx, double yPx, double rotationRad) {
  if (!_object) return;
  _object->setX(static_cast<float>(xPx));
  _object->setY(static_cast<float>(yPx));
  _object->setRotation(static_cast<float>(rotationRad));
}

void DisplayObjectBodyView::releaseView() {
  if (!_object) return;
  // Taking the pointer out first means a repeated release or a late setPose finds no object and
  // returns.
  platform::DisplayObjectPtr object = std::move(_object);
  object->removeFromParent();
  // A pooled object must skip the disposal below, since its pool will reuse it.
  if (returnToPool && returnToPool(object)) return;
  if (auto* clip = dynamic_cast<platform::Animatable*>(object.get()); clip && clip->clock()) {
    clip->clock()->remove(clip);
  }
  object->dispose();
}
