#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "PartShape.h"

using trackcatalogue::PartShape;
using trackcatalogue::Vertex;

TEST(PartShape, PrimitivesKeepTheCountRuleAndTheirShapes) {
  PartShape v;
  try {
    v.line(1, 0, 7);
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Count must be dividable by 6");
  }
  EXPECT_TRUE(v.verts().empty());

  // The first primitive lays the origin and five unit steps.
  v.line(3, 4, 6);
  ASSERT_EQ(v.verts().size(), 6u);
  EXPECT_EQ(v.verts().front(), (Vertex{0, 0}));
  EXPECT_NEAR(v.verts().back().x, 3, 1e-12);
  EXPECT_NEAR(v.verts().back().y, 4, 1e-12);

  // An arc of 18 steps through a quarter turn ends heading at 85 degrees.
  v.arc(18, M_PI / 2, 0);
  ASSERT_EQ(v.verts().size(), 24u);
  const Vertex a = v.verts()[v.verts().size() - 2], b = v.verts().back();
  EXPECT_NEAR(std::atan2(-(b.y - a.y), b.x - a.x) * 180 / M_PI, 85, 1e-9);

  // A spike of 12 rises six steps, falls six and ends at its start height.
  const double startY = v.verts().back().y;
  v.spike(12);
  ASSERT_EQ(v.verts().size(), 36u);
  EXPECT_LT(v.verts()[v.verts().size() - 7].y, startY);
  EXPECT_NEAR(v.verts().back().y, startY, 1e-12);

  // A count off the step lays nothing, also after the first primitive.
  EXPECT_THROW(v.arc(5, M_PI, 0), std::invalid_argument);
  EXPECT_THROW(v.spike(13), std::invalid_argument);
  EXPECT_EQ(v.verts().size(), 36u);
}
