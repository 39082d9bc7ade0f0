/*
 * Checks the platform::easing curves by sampling them: at both ends and the middle for shape,
 * across the whole range for bounds, and through byName for lookup.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/tween/Easing.h"

namespace easing = platform::easing;

struct NamedCurve {
  const char* name;
  double (*fn)(double);
  double atHalf;  // value at t = 0.5
};

// The middle values follow from the formulas: easeOutBounce gives 7.5625 * (0.5 - 1.5 / 2.75)^2 +
// 0.75 = 0.765625, and easeInBounce is its mirror, 1 - 0.765625 = 0.234375.
TEST(Easing, CurvesStartAtZeroEndAtOneAndHaveTheirShape) {
  const NamedCurve curves[] = {
      {"linear", easing::linear, 0.5},
      {"easeInQuad", easing::easeInQuad, 0.25},
      {"easeOutQuad", easing::easeOutQuad, 0.75},
      {"easeInOutQuad", easing::easeInOutQuad, 0.5},
      {"easeInCubic", easing::easeInCubic, 0.125},
      {"easeOutCubic", easing::easeOutCubic, 0.875},
      {"easeInOutCubic", easing::easeInOutCubic, 0.5},
      {"easeOutBounce", easing::easeOutBounce, 0.765625},
      {"easeInBounce", easing::easeInBounce, 0.234375},
      {"easeOutBack", easing::easeOutBack, 1.0876975},
      {"defaultEasing", easing::defaultEasing, 0.5},
  };
  for (const NamedCurve& c : curves) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.fn(0.0), 0.0, 1e-9);
    EXPECT_NEAR(c.fn(1.0), 1.0, 1e-9);
    EXPECT_NEAR(c.fn(0.5), c.atHalf, 1e-6);
  }
}

TEST(Easing, BounceOutStaysWithinRangeAndBackOvershoots) {
  double maxBack = 0;
  for (int i = 0; i <= 100; ++i) {
    double t = i / 100.0;
    EXPECT_GE(easing::easeOutBounce(t), -1e-9);
    EXPECT_LE(easing::easeOutBounce(t), 1.0 + 1e-9);
    // easeOutBack must rise above 1 on the way, so its peak is collected instead of being held to
    // the bounce's limits.
    maxBack = std::max(maxBack, easing::easeOutBack(t));
  }
  EXPECT_GT(maxBack, 1.05);
}

TEST(Easing, LookUpByNameFallsBackToDefault) {
  EXPECT_NEAR(easing::byName("easeOutCubic")(0.5), 0.875, 1e-9);
  EXPECT_NEAR(easing::byName("easeInBounce")(0.5), 0.234375, 1e-9);
  // Compared at 0.3 because at 0.5 linear and both in-out curves all give 0.5 and could not be
  // told apart.
  EXPECT_NEAR(easing::byName("no such curve")(0.3), easing::defaultEasing(0.3), 1e-9);
}
