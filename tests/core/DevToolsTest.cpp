/*
 * Covers two developer aids: the statistics panel on top of the stage, and the drawing of display
 * objects into bitmaps. The bitmap tests draw coloured rectangles and probe single pixels at the
 * edges, where a wrong scale, offset or clip would show.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "context/DevelopContext.h"
#include "core/utils/SpriteToBitmap.h"
#include "platform/app/Loop.h"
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
  // One makeDevGC call has left two warning lines by the time the clock has moved on.
  EXPECT_EQ(log.count("---- DEV GC - WARNING!!! ---"), 2);
  // Takes the panel off the stage again. The reference dev must not be used after this call.
  DevelopContext::destroyForTests();
  EXPECT_EQ(stage.numChildren(), 0);
}

TEST(SpriteToBitmapTest, ScalesCutsAndRefusesNoInput) {
  platform::VectorCanvas canvas(10, 6);
  canvas.fillRoundRect(0, 0, 10, 6, 0, 0xFF0000, 1);
  BitmapData twice = SpriteToBitmap::renderBitmapData(&canvas, 2, 2, false);
  EXPECT_EQ(twice.width, 20);
  EXPECT_EQ(twice.height, 12);
  // A pixel value holds the colour in the upper 24 bits and alpha in the lowest 8, so >> 8 leaves
  // the colour and & 0xFF the alpha. (19, 11) is the last pixel of the 20 × 12 result.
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

// Drawings as images on the display list, and a group of drawings into one
// bitmap, each at its place and scale.
TEST(SpriteToBitmapTest, ImagesOfDrawingsAndGroupsOfDrawings) {
  platform::LoopDef def;
  def.headless = true;
  // Declared before the images, so it is destroyed after them.
  platform::Loop loop(def);  // a render backend for the textures
  platform::VectorCanvas red(10, 6);
  red.fillRoundRect(0, 0, 10, 6, 0, 0xFF0000, 1);
  platform::VectorCanvas blue(4, 4);
  blue.fillRoundRect(0, 0, 4, 4, 0, 0x0000FF, 1);

  // The two factors work separately: 10 * 2 = 20 wide and 6 * 3 = 18 high.
  auto image = SpriteToBitmap::convertDisplayObjectToBitmap(&red, 2, 3);
  ASSERT_TRUE(image);
  EXPECT_FLOAT_EQ(image->width(), 20);
  EXPECT_FLOAT_EQ(image->height(), 18);
  auto clipped = SpriteToBitmap::convertDisplayObjectToBitmapWR(&red, platform::Rectangle{2, 1, 4, 4});
  ASSERT_TRUE(clipped);
  EXPECT_FLOAT_EQ(clipped->width(), 10) << "the drawing's own size, whatever the clip";
  EXPECT_FLOAT_EQ(clipped->height(), 6);
  EXPECT_THROW(SpriteToBitmap::convertDisplayObjectToBitmap(nullptr), std::invalid_argument);
  EXPECT_THROW(SpriteToBitmap::convertDisplayObjectToBitmapWR(nullptr, platform::Rectangle{}), std::invalid_argument);

  BitmapData target(16, 16);
  target.rgba.assign(target.rgba.size(), 0x7F);  // old content is cleared
  // An entry gives the drawing, its position and its two scales. Red covers x 0 to 9 and y 0 to 5;
  // blue, 4 * 2 = 8 pixels wide and high, covers x 8 to 15 and y 4 to 11. They overlap at (9, 5),
  // where the order decides. (15, 0) and (0, 15) lie outside both and must have lost the old 0x7F.
  SpriteToBitmap::renderChildsTo({{&red, 0, 0, 1, 1}, {&blue, 8, 4, 2, 2}}, target, 16, 16);
  EXPECT_EQ(target.pixel(1, 1) >> 8, 0xFF0000u);
  EXPECT_EQ(target.pixel(9, 5) >> 8, 0x0000FFu) << "the later child lies above";
  EXPECT_EQ(target.pixel(15, 11) >> 8, 0x0000FFu) << "scaled by 2: 8 pixels from x 8";
  EXPECT_EQ(target.pixel(15, 0), 0u);
  EXPECT_EQ(target.pixel(0, 15), 0u);
  EXPECT_THROW(SpriteToBitmap::renderChildsTo({{nullptr}}, target, 16, 16), std::invalid_argument);
}

}  // namespace
