/*
 * Stateless helpers for angles, ranges, rounding and curve points; only the random functions share
 * state, a single generator.
 */
#include "core/utils/MathHelper.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {
std::mt19937& randomSource() {
  // Seeded once, on first use.
  static std::mt19937 rng(std::random_device{}());
  return rng;
}
}  // namespace

Vec2 MathHelper::getVectorFromRadians(double angle) { return {std::cos(angle), std::sin(angle)}; }

b2Vec2 MathHelper::getWorldVectorFromRadians(double angle) {
  return b2Vec2(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)));
}

double MathHelper::clamp(double value, double min, double max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

double MathHelper::getRotationRad(const Vec2& direction) {
  // Zero points along +y: (-1, 0) gives a quarter turn and (1, 0) three quarters, as negative
  // angles are wrapped.
  double r = std::atan2(-direction.x, direction.y);
  if (r < 0) r += TWO_PI;
  return r;
}

// Same zero direction but in degrees and not wrapped: (1, 0) gives -90.
double MathHelper::getRotation(double x, double y) { return -std::atan2(x, y) * 180.0 / PI; }

int32_t MathHelper::randomBetween(int32_t min, int32_t max) {
  const double r = std::uniform_real_distribution<double>(0.0, 1.0)(randomSource());
  const double span = static_cast<double>(max) - static_cast<double>(min) + 1.0;
  // For 1 to 6 with r = 0.5, ceil gives 3, the sum is 3.9999999 and the cut leaves 3.
  const double v = static_cast<double>(min) + std::ceil(span * r) - 1e-7;
  int32_t result = static_cast<int32_t>(std::trunc(v));
  // r == 0 would give min − 1e-7, cut to min for min ≥ 0 but below it for
  // negative ranges; keep the result inside the range either way.
  if (max >= min) result = static_cast<int32_t>(clamp(result, min, max));
  return result;
}

std::optional<std::size_t> MathHelper::randomIndex(std::size_t size) {
  if (size == 0) return std::nullopt;
  return static_cast<std::size_t>(randomBetween(0, static_cast<int32_t>(size) - 1));
}

double MathHelper::roundUp(double value, double step) {
  const double steps = value / step;
  // The tolerance grows with the quotient and absorbs division error: 0.1 + 0.2 in steps of 0.1
  // gives slightly over 3 and must not become 4 steps.
  return std::ceil(steps - 1e-9 * std::max(1.0, std::fabs(steps))) * step + 0.0;  // + 0.0: never -0
}

double MathHelper::roundDown(double value, double step) {
  const double steps = value / step;
  // Here 0.3 / 0.1 falls just below 3 and would otherwise lose a step.
  return std::floor(steps + 1e-9 * std::max(1.0, std::fabs(steps))) * step;
}

double MathHelper::interpolate(double a, double b, double t) { return a + (b - a) * t; }

double MathHelper::getInterpolation(double a, double b, double v) {
  // An empty range gives 0 instead of a division by zero.
  if (b - a == 0) return 0;
  return (v - a) / (b - a);
}

std::vector<Vec2> MathHelper::getSinusPoints(int count, double piRange, double piOffset, double amplitudeMod,
                                             bool xAbs) {
  std::vector<Vec2> points;
  if (count <= 0) return points;
  points.reserve(static_cast<std::size_t>(count));
  // The angle stops one step short of piOffset + piRange.
  const double step = piRange / count;
  double t = piOffset;
  Vec2 p{0, 0};
  for (int i = 0; i < count; ++i) {
    double dx = std::cos(t);
    if (xAbs) dx = std::abs(dx);
    const double dy = -std::sin(t) * amplitudeMod;
    // Points are running sums, so the first is already one step away from the origin.
    p = Vec2{p.x + dx, p.y + dy};
    points.push_back(p);
    t += step;
  }
  return points;
}
