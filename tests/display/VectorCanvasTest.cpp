#include <gtest/gtest.h>

#include <numbers>

#include "platform/display/Quad.h"
#include "platform/display/Sprite3D.h"
#include "platform/display/Stage.h"
#include "platform/display/VectorCanvas.h"

using namespace platform;

TEST(VectorCanvas, RoundedFillAndGradientOutline) {
  VectorCanvas c(40, 20);
  c.fillRoundRect(0, 0, 40, 20, 8, 0xFF0000);
  EXPECT_EQ(c.pixel(20, 10), 0xFF0000FFu);  // inside: opaque red
  EXPECT_EQ(c.pixel(0, 0) & 0xFF, 0u);      // the rounded corner stays clear
  c.strokeRoundRect(2, 2, 36, 16, 6, 2, {{0x0000FF, 1, 0}, {0x00FF00, 1, 1}}, 0);
  std::uint32_t left = c.pixel(2, 10), right = c.pixel(37, 10);
  EXPECT_GT((left >> 8) & 0xFF, 200u);      // blue at the left end
  EXPECT_GT((right >> 16) & 0xFF, 200u);    // green at the right end
  EXPECT_EQ(c.pixel(20, 10), 0xFF0000FFu);  // the fill inside is untouched
  auto tex = c.toTexture(2);
  EXPECT_FLOAT_EQ(tex->width(), 20);
}

TEST(Sprite3D, ProjectionRoundTripsAndShrinksWithTurn) {
  auto stage = std::make_shared<Stage>();
  auto s = std::make_shared<Sprite3D>();
  stage->addChild(s);
  s->setPosition(480, 320);
  s->addChild(std::make_shared<Quad>(200, 100))->setPosition(-100, -50);
  Rectangle flat = s->getBounds(stage.get());
  EXPECT_NEAR(flat.width, 200, 1e-3);
  s->setRotationY(std::numbers::pi_v<float> / 3);
  Rectangle turned = s->getBounds(stage.get());
  EXPECT_LT(turned.width, 150);  // about half as wide, with perspective
  EXPECT_GT(turned.width, 80);
  // A positive turn brings the right edge closer: it looks taller.
  Point leftTop = s->getChildAt(0)->localToGlobal({0, 0});
  Point farTop = s->getChildAt(0)->localToGlobal({200, 0});
  EXPECT_GT(std::fabs(farTop.y - 320), std::fabs(leftTop.y - 320));
  Point back = s->getChildAt(0)->globalToLocal(farTop);
  EXPECT_NEAR(back.x, 200, 1e-2);
  EXPECT_NEAR(back.y, 0, 1e-2);
  // Hits go through the projection.
  EXPECT_EQ(stage->hitTest(s->getChildAt(0)->localToGlobal({190, 50})), s->getChildAt(0).get());
}
