/*
 * Wraps one attribute of a display object as a getter, a setter and an end value, the form in
 * which a tween animates it. The lambdas keep the bare pointer, so a tween made from them must be
 * removed before its object is destroyed.
 */
#pragma once
#include "platform/display/DisplayObject.h"
#include "platform/tween/Tween.h"

// Tween properties of a display object.
namespace tween_props {
inline platform::TweenProperty alpha(platform::DisplayObject* o, double target) {
  return {[o] { return static_cast<double>(o->alpha()); }, [o](double v) { o->setAlpha(static_cast<float>(v)); },
          target};
}
// The target is the final scale, not a factor: a caller who wants 1.4 times the size multiplies
// the present scale itself.
inline platform::TweenProperty scaleX(platform::DisplayObject* o, double target) {
  return {[o] { return static_cast<double>(o->scaleX()); }, [o](double v) { o->setScaleX(static_cast<float>(v)); },
          target};
}
inline platform::TweenProperty scaleY(platform::DisplayObject* o, double target) {
  return {[o] { return static_cast<double>(o->scaleY()); }, [o](double v) { o->setScaleY(static_cast<float>(v)); },
          target};
}
inline platform::TweenProperty x(platform::DisplayObject* o, double target) {
  return {[o] { return static_cast<double>(o->x()); }, [o](double v) { o->setX(static_cast<float>(v)); }, target};
}
}  // namespace tween_props
