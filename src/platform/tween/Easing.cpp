/*
 * Holds easing curves as plain functions of progress, plus a table that finds them by name. The
 * in-out curves join an in and an out curve, each squeezed into half the time and half the height.
 * Progress isn't clamped here, so callers have to keep it within 0 and 1.
 */
#include "platform/tween/Easing.h"

#include <string>

namespace platform::easing {

double linear(double t) { return t; }
double easeInQuad(double t) { return t * t; }
double easeOutQuad(double t) { return -t * (t - 2.0); }
// At t = 0.75 the second half applies: easeOutQuad(0.5) is 0.75, and halved plus 0.5 that makes
// 0.875.
double easeInOutQuad(double t) { return t < 0.5 ? 0.5 * easeInQuad(t * 2.0) : 0.5 * easeOutQuad(t * 2.0 - 1.0) + 0.5; }
double easeInCubic(double t) { return t * t * t; }
double easeOutCubic(double t) {
  double u = t - 1.0;
  return u * u * u + 1.0;
}
double easeInOutCubic(double t) {
  return t < 0.5 ? 0.5 * easeInCubic(t * 2.0) : 0.5 * easeOutCubic(t * 2.0 - 1.0) + 0.5;
}

// Four parabolas of equal steepness that meet at height 1. As s is p squared, the first gets there
// at t = 1/p; the second dips to 0.75 at 1.5/p and is back at 2/p, since 0.5 * 0.5 + 0.75 = 1.
double easeOutBounce(double t) {
  const double s = 7.5625;
  const double p = 2.75;
  if (t < 1.0 / p) return s * t * t;
  if (t < 2.0 / p) {
    t -= 1.5 / p;
    return s * t * t + 0.75;
  }
  if (t < 2.5 / p) {
    t -= 2.25 / p;
    return s * t * t + 0.9375;
  }
  t -= 2.625 / p;
  return s * t * t + 0.984375;
}

double easeInBounce(double t) { return 1.0 - easeOutBounce(1.0 - t); }

double easeOutBack(double t) {
  const double s = 1.70158;
  double u = t - 1.0;
  // Passes 1 before settling: t = 0.5 gives about 1.088.
  return u * u * ((s + 1.0) * u + s) + 1.0;
}

double defaultEasing(double t) { return linear(t); }

Easing byName(std::string_view name) {
  struct Named {
    const char* name;
    double (*fn)(double);
  };
  static const Named table[] = {
      {"linear", linear},
      {"easeIn", easeInQuad},
      {"easeOut", easeOutQuad},
      {"easeInOut", easeInOutQuad},
      {"easeInQuad", easeInQuad},
      {"easeOutQuad", easeOutQuad},
      {"easeInOutQuad", easeInOutQuad},
      {"easeInCubic", easeInCubic},
      {"easeOutCubic", easeOutCubic},
      {"easeInOutCubic", easeInOutCubic},
      {"easeOutBounce", easeOutBounce},
      {"easeInBounce", easeInBounce},
      {"easeOutBack", easeOutBack},
  };
  for (const Named& n : table) {
    if (name == n.name) return n.fn;
  }
  return defaultEasing;
}

}  // namespace platform::easing
