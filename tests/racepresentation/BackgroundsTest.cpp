// The sky and the grid behind a race, driven the way the camera drives them,
// and the loading warp's fade.
#include <gtest/gtest.h>

#include "layers/support/LayersFixture.h"
#include "platform/display/Sprite3D.h"
#include "platform/display/TiledImage.h"
#include "ui/animation/FunkyBackground.h"
#include "view/background/BackgroundGrid.h"
#include "view/background/BackgroundSky.h"
#include "view/background/LoadingWarp.h"

namespace {
constexpr double W = 960, H = 540;
using Backgrounds = layerstest::LayersTest;

// The panel point the floor image's corner (x, y) is drawn at.
platform::Point floorPoint(const BackgroundGrid& grid, float x, float y) {
  const platform::TiledImage* img = grid.floorImage();
  const platform::Point inFloor = img->localToParent({x, y});
  return img->parent()->localToParent(inFloor);
}
}  // namespace

TEST_F(Backgrounds, TheSkyIsOneBandOfTilesSideBySideThatScrollsSidewaysAndSinksWithTheFloor) {
  BackgroundSky sky(W, H);
  const platform::Rectangle tile = sky.tileRect();
  platform::TiledImage* band = sky.band();
  ASSERT_NE(band, nullptr);
  EXPECT_FLOAT_EQ(tile.height, band->height()) << "one row of tiles: no repeat down the window";
  EXPECT_NEAR(tile.width / tile.height, 2.0, 1e-3) << "the picture's proportions (512 x 256)";
  EXPECT_FLOAT_EQ(band->width(), W);
  EXPECT_DOUBLE_EQ(sky.bandY(), -BackgroundSky::FLOOR_TRAVEL);
  // x: increments of the tile offset.
  sky.setCamX(-12);
  sky.setCamX(-3);
  EXPECT_FLOAT_EQ(sky.tileRect().x, -15);
  EXPECT_DOUBLE_EQ(sky.camX(), 0) << "the panel itself never moves";
  // y: the band sinks by the increments, FLOOR_TRAVEL at most, and never rises above its start.
  sky.setCamY(30);
  EXPECT_DOUBLE_EQ(sky.bandY(), -BackgroundSky::FLOOR_TRAVEL + 30);
  for (int i = 0; i < 50; ++i) sky.setCamY(10);
  EXPECT_DOUBLE_EQ(sky.bandY(), 0);
  for (int i = 0; i < 50; ++i) sky.setCamY(-10);
  EXPECT_DOUBLE_EQ(sky.bandY(), -BackgroundSky::FLOOR_TRAVEL);
  sky.setCamScale(0.4);
  EXPECT_FLOAT_EQ(sky.tileRect().width, tile.width) << "the scale changes nothing";
}

TEST_F(Backgrounds, TheGridFloorSinksAtMostItsTravelAndFillsTheWindowBelowTheHorizon) {
  BackgroundGrid grid(W, H);
  const double start = grid.floorY();
  EXPECT_DOUBLE_EQ(start, BackgroundGrid::HORIZON * H);
  EXPECT_DOUBLE_EQ(grid.lowestFloorY(), start);
  // The far edge lies on the horizon, the near edge past the bottom of the panel.
  const platform::TiledImage* img = grid.floorImage();
  ASSERT_NE(img, nullptr);
  EXPECT_NEAR(floorPoint(grid, W, 0).y, start, 1e-3);
  const platform::Point nearLeft = floorPoint(grid, 0, img->height()),
                        nearRight = floorPoint(grid, img->width(), img->height());
  EXPECT_GT(nearLeft.y, H);
  EXPECT_LT(nearLeft.x, 0);
  EXPECT_GT(nearRight.x, W);
  // A long climb (the camera sends positive increments) sinks it 100 at most;
  // the descent brings it back to its start and no higher.
  for (int i = 0; i < 100; ++i) grid.setCamY(7);
  EXPECT_DOUBLE_EQ(grid.floorY(), start + BackgroundGrid::MAX_Y_DIFF);
  for (int i = 0; i < 100; ++i) grid.setCamY(-7);
  EXPECT_DOUBLE_EQ(grid.floorY(), start);
  grid.setCamX(25);
  grid.setCamScale(3);
  EXPECT_DOUBLE_EQ(grid.floorY(), start);
}

TEST_F(Backgrounds, WhereverTheCameraDrivesThemTheSkyReachesDownToTheFloor) {
  BackgroundSky sky(W, H);
  BackgroundGrid grid(W, H);
  // The race's factors times its smoothing, for a car that climbs, then falls.
  const double s = 0.275;
  for (int frame = 0; frame < 600; ++frame) {
    const double dy = frame < 300 ? -6 : 9;  // track pixels per frame
    sky.setCamY(dy * -0.25 * s);
    grid.setCamY(dy * -0.15 * s);
    const double skyBottom = sky.bandY() + sky.band()->height();
    ASSERT_GE(skyBottom, grid.floorY()) << "a gap between the sky and the floor at frame " << frame;
  }
}

TEST_F(Backgrounds, TheWarpComesToRestWhileItFadesAndThenLeavesItsContainer) {
  auto holder = std::make_shared<platform::Sprite>();
  auto warp = std::make_shared<LoadingWarp>(W, H);
  holder->addChild(warp);
  EXPECT_DOUBLE_EQ(warp->layer(0)->speed(), LoadingWarp::BACKGROUND_SPEED);
  EXPECT_DOUBLE_EQ(warp->layer(2)->speed(), LoadingWarp::FOREGROUND_SPEED);
  advance(0.5);
  const float x = warp->layer(2)->rect().x;
  advance(1.0 / 60);
  EXPECT_NEAR(warp->layer(2)->rect().x, x - LoadingWarp::FOREGROUND_SPEED, 1e-3) << "constant speed before the fade";
  warp->fadeOut();
  advance(0.5);
  EXPECT_GT(warp->alpha(), 0.0f);
  EXPECT_LT(warp->alpha(), 1.0f);
  EXPECT_LT(warp->layer(2)->speed(), LoadingWarp::FOREGROUND_SPEED);
  EXPECT_GT(warp->layer(2)->speed(), 0.0);
  advance(0.55);
  // At rest by the fade's end: the last step of their slowing falls on the
  // frame the warp goes (the fade ends before the layers' update of that frame).
  const double speeds[3] = {LoadingWarp::BACKGROUND_SPEED, LoadingWarp::CENTER_SPEED, LoadingWarp::FOREGROUND_SPEED};
  for (int i = 0; i < 3; ++i) EXPECT_LE(warp->layer(i)->speed(), speeds[i] / 60 + 1e-9) << i;
  EXPECT_EQ(holder->numChildren(), 0) << "gone at the end of the fade";
  EXPECT_TRUE(warp->isDisposed());

  // Disposed halfway through its fade: gone at once; the fade's end finds nothing.
  auto second = std::make_shared<LoadingWarp>(W, H);
  holder->addChild(second);
  second->fadeOut();
  advance(0.4);
  second->removeFromParent();
  second->dispose();
  advance(1.0);
  EXPECT_EQ(holder->numChildren(), 0);
}
