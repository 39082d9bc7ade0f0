#pragma once
#include <functional>
#include <string_view>

namespace platform {

// An easing curve maps the linear progress of a tween (0 at the start, 1 at
// the end) to the eased progress. Curves may overshoot (back) but always
// start at 0 and end at 1.
using Easing = std::function<double(double)>;

namespace easing {
double linear(double t);
double easeInQuad(double t);
double easeOutQuad(double t);
double easeInOutQuad(double t);
double easeInCubic(double t);
double easeOutCubic(double t);
double easeInOutCubic(double t);
double easeOutBounce(double t);
double easeInBounce(double t);
double easeOutBack(double t);
// The curve used when a caller names none.
double defaultEasing(double t);

// Looks a curve up by its name ("linear", "easeOutQuad", "easeInBounce", ...);
// an unknown name yields the default curve.
Easing byName(std::string_view name);
}  // namespace easing

}  // namespace platform
