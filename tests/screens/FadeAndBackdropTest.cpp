/*
 * Covers the full-screen fade and the dimming backdrop, each of which exists as one instance at a
 * time. A fade runs from the moment it is created, calls back once and then stays as a cover until
 * closed, while creating another replaces it. A second backdrop request instead returns the one
 * already there. The fixture closes both after each test because the instances are static.
 */
#include "support/ScreensFixture.h"
#include "ui/stateui/BlurredBackbufferUI.h"
#include "ui/stateui/FullScreenUI.h"

using screenstest::ScreensTest;

namespace {
class FadeTest : public ScreensTest {
 protected:
  void TearDown() override {
    FullScreenUI::close();
    BlurredBackbufferUI::close();
    ScreensTest::TearDown();
  }
};
}  // namespace

TEST_F(FadeTest, FadeRunsForItsTimeThenCallsBackOnceAndStays) {
  struct Case {
    bool toVisible;
    float from, to;
  };
  // The flag speaks of the scene, not the cover: to visible means alpha 1 to 0.
  for (Case c : {Case{false, 0, 1}, Case{true, 1, 0}}) {
    int done = 0;
    FullScreenUI::createFade(c.toVisible, [&] { ++done; });
    FullScreenUI* fade = FullScreenUI::instance();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->parent(), layers->layerParticle().get());
    EXPECT_FALSE(fade->touchable()) << "touches go through the cover";
    EXPECT_FLOAT_EQ(fade->alpha(), c.from);
    advanceMs(650);
    EXPECT_GT(fade->alpha(), 0.0f);
    EXPECT_LT(fade->alpha(), 1.0f);
    EXPECT_EQ(done, 0);
    // 650 + 640 = 1290 ms is still short of the end; the next 20 ms pass it.
    advanceMs(640);
    EXPECT_EQ(done, 0) << "1.29 s: not yet";
    advanceMs(20);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(fade->alpha(), c.to);
    advanceMs(2000);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(FullScreenUI::instance(), fade) << "the cover stays until close";
    FullScreenUI::close();
    EXPECT_EQ(FullScreenUI::instance(), nullptr);
    EXPECT_EQ(layers->layerParticle()->numChildren(), 0);
  }
}

TEST_F(FadeTest, CoverOverlapsTheWholeWindow) {
  FullScreenUI::createFade(false);
  FullScreenUI* fade = FullScreenUI::instance();
  ASSERT_EQ(fade->numChildren(), 1);
  auto bounds = fade->getChildAt(0)->getBounds(fade);
  // The window is 960 x 540, and 2 units stick out on each side: 960 + 4 = 964 and 540 + 4 = 544.
  EXPECT_FLOAT_EQ(bounds.x, -2);
  EXPECT_FLOAT_EQ(bounds.y, -2);
  EXPECT_FLOAT_EQ(bounds.width, 964);
  EXPECT_FLOAT_EQ(bounds.height, 544);
}

TEST_F(FadeTest, NewFadeDropsTheRunningOneWithoutItsCallback) {
  int first = 0, second = 0;
  FullScreenUI::createFade(false, [&] { ++first; });
  advanceMs(500);
  FullScreenUI::createFade(true, [&] { ++second; });
  EXPECT_EQ(layers->layerParticle()->numChildren(), 1);
  advanceMs(1400);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(FadeTest, CallbackMayCloseTheFade) {
  bool done = false;
  FullScreenUI::createFade(true, [&] {
    done = true;
    // The fade is removed from inside its own completion, so it must cope with being gone when the
    // callback returns.
    FullScreenUI::close();
  });
  advanceMs(1400);
  EXPECT_TRUE(done);
  EXPECT_EQ(FullScreenUI::instance(), nullptr);
  EXPECT_EQ(layers->layerParticle()->numChildren(), 0);
}

TEST_F(FadeTest, BackdropFadesInLinearlyAndIsMadeOnce) {
  auto backdrop = BlurredBackbufferUI::create(0.61);
  layers->layerTutorial()->addChild(backdrop);
  EXPECT_FLOAT_EQ(backdrop->alpha(), 0.01f);
  EXPECT_EQ(BlurredBackbufferUI::create(0.2), backdrop) << "an existing backdrop is kept";
  advanceMs(350);
  // Halfway between 0.01 and 0.61: 0.01 + 0.6 / 2 = 0.31.
  EXPECT_NEAR(backdrop->alpha(), 0.31, 0.01);
  advanceMs(400);
  EXPECT_FLOAT_EQ(backdrop->alpha(), 0.61f);
  BlurredBackbufferUI::close();
  EXPECT_EQ(backdrop->parent(), nullptr);
  EXPECT_EQ(BlurredBackbufferUI::instance(), nullptr);
}
