#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include <box2d/b2_math.h>

#include "core/utils/Vec2.h"

// Angles, directions, interpolation, random integers and sine point series.
// Screen coordinates have y growing downwards; angles are radians unless a
// name says degrees; rotations are measured from the +y axis.
class MathHelper {
 public:
  static constexpr double TWO_PI = 6.283185307179586;
  static constexpr double ONE_AND_A_HALF_PI = 4.71238898038469;
  static constexpr double PI = 3.141592653589793;
  static constexpr double HALF_PI = 1.5707963267948966;
  static constexpr double THREE_QUARTER_PI = 2.356194490192345;
  static constexpr double QUARTER_PI = 0.7853981633974483;

  static Vec2 getVectorFromRadians(double angle);  // (cos, sin)
  static b2Vec2 getWorldVectorFromRadians(double angle);
  static double clamp(double value, double min, double max);
  // Rotation turning an object's +y axis onto the direction, in [0, 2π).
  static double getRotationRad(const Vec2& direction);
  static double getRotation(double x, double y);  // degrees, −180..180
  // A random integer from min to max, both included. With max < min (an
  // empty list gives randomBetween(0, -1)) it answers min, so a caller that
  // picks a list element must check the list first: use randomIndex.
  static int32_t randomBetween(int32_t min, int32_t max);
  // A random index into a list of that size; none when the list is empty.
  static std::optional<std::size_t> randomIndex(std::size_t size);
  // ceil(value / step) × step, with the step's binary error forgiven, so
  // that 1234 rounded up to tenths stays 1234 and does not become 1234.1.
  static double roundUp(double value, double step);
  // floor(value / step) × step, with the step's binary error forgiven, so
  // that 12.3 cut to tenths stays 12.3 and does not drop to 12.2.
  static double roundDown(double value, double step);
  static double interpolate(double a, double b, double t);
  static double getInterpolation(double a, double b, double v);  // 0 when b − a is 0
  // count points, each the previous plus (cos t, −sin t × amplitudeMod), t
  // stepping by piRange / count from piOffset; (0, 0) itself is not included.
  static std::vector<Vec2> getSinusPoints(int count, double piRange, double piOffset, double amplitudeMod = 1,
                                          bool xAbs = false);
};
