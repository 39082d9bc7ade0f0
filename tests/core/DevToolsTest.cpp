#include <gtest/gtest.h>

#include "TestSupport.h"
#include "context/DevelopContext.h"
#include "core/utils/SpriteToBitmap.h"
#include "platform/display/Sprite.h"
#include "platform/display/VectorCanvas.h"

namespace {

TEST(DevelopContextTest, PanelOnTopCountsFramesAndMarksCollections) {
  VirtualTime time;
  LogCapture log;
  platform::Sprite stage;
  DevelopContext::init(&stage, 960, 540);
  DevelopContext& dev = *DevelopContext::Instance();
  EXPECT_EQ(dev.panel()->parent(), &stage);
  EXPECT_FALSE(dev.panel()->touchable());
  dev.showAppStats(2);
  dev.showAppStats(2);  // off and on again: one box
  EXPECT_EQ(dev.panel()->numChildren(), 2);
  dev.update(1.0 / 60);
  EXPECT_EQ(dev.frameCount(), 1);
  dev.makeDevGC();
  time.advance(10000);
  EXPECT_EQ(log.count("---- DEV GC - WARNING!!! ---"), 2);
  DevelopContext::destroyForTests();
  EXPECT_EQ(stage.numChildren(), 0);
}

TEST(SpriteToBitmapTest, ScalesCutsAndRefusesNoInput) {
  platform::VectorCanvas canvas(10, 6);
  canvas.fillRoundRect(0, 0, 10, 6, 0, 0xFF0000, 1);
  BitmapData twice = SpriteToBitmap::renderBitmapData(&canvas, 2, 2, false);
  EXPECT_EQ(twice.width, 20);
  EXPECT_EQ(twice.height, 12);
  EXPECT_EQ(twice.pixel(19, 11) >> 8, 0xFF0000u);
  auto pieces = SpriteToBitmap::cutObjectIntoPieces(&canvas, 4, 4);
  EXPECT_EQ(pieces.size(), 2u);  // 2 columns × 1 row, remainders dropped
  EXPECT_EQ(pieces[0].pixel(0, 0) & 0xFF, 0xFFu);
  BitmapData target(20, 20);
  SpriteToBitmap::renderToBD(&canvas, target, 5, 5, 10, 10);
  EXPECT_EQ(target.pixel(10, 10) >> 8, 0xFF0000u);
  EXPECT_EQ(target.pixel(15, 10), 0u);  // clipped to 5 wide
  EXPECT_THROW(SpriteToBitmap::renderBitmapData(nullptr), std::invalid_argument);
}

}  // namespace
