/*
 * Checks how the splash lights up on the virtual clock, and that closing it ends its timer. The
 * random draw is replaced by a fixed one, which makes the flicker between the lit and the unlit
 * picture predictable.
 */
#include "support/ScreensFixture.h"
#include "ui/stateui/SplashScreenUI.h"

using screenstest::ScreensTest;

namespace {
class SplashTest : public ScreensTest {
 protected:
  void TearDown() override {
    SplashScreenUI::close();
    // The draw is static, so a test's replacement would otherwise reach the next test.
    SplashScreenUI::randomDraw = nullptr;
    ScreensTest::TearDown();
  }
};
}  // namespace

TEST_F(SplashTest, FullyLitAfterThirtyTwoTicksWhateverTheDraws) {
  // The two ends of the range: any positive value beats 0.0, while 0.999 is not beaten before the
  // light-up ends.
  for (double draw : {0.0, 0.999}) {
    SplashScreenUI::randomDraw = [draw] { return draw; };
    SplashScreenUI::create();
    SplashScreenUI* splash = SplashScreenUI::instance();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->parent(), layers->layerUI().get());
    EXPECT_FALSE(splash->splashOn()->visible());
    EXPECT_FLOAT_EQ(splash->splashOff()->alpha(), 0);

    advanceMs(1 + 16 * 31);  // the start delay, then 31 ticks
    EXPECT_FALSE(splash->isGlowing());
    // Each tick adds 0.016, so 31 ticks give 0.496 and the 32nd gives 0.512, where the value then
    // stays.
    EXPECT_NEAR(splash->lightUpValue(), 0.496, 1e-9);
    EXPECT_EQ(splash->splashOn()->visible(), draw == 0.0) << "lit when the value beats the draw";
    EXPECT_EQ(splash->splashOff()->visible(), draw != 0.0);

    advanceMs(16);
    EXPECT_TRUE(splash->isGlowing());
    EXPECT_TRUE(splash->splashOn()->visible());
    EXPECT_FALSE(splash->splashOff()->visible());
    EXPECT_NE(splash->splashOn()->filter(), nullptr) << "the glow";
    advanceMs(600);
    EXPECT_NEAR(splash->lightUpValue(), 0.512, 1e-9) << "no tick after the light-up";
    EXPECT_NEAR(splash->splashOff()->alpha(), 0.4, 1e-3);

    auto on = splash->splashOn();
    SplashScreenUI::close();
    EXPECT_EQ(SplashScreenUI::instance(), nullptr);
    EXPECT_EQ(on->filter(), nullptr);
    EXPECT_EQ(layers->layerUI()->numChildren(), 0);
  }
}

TEST_F(SplashTest, CreateWhileShownKeepsTheSplashAndCloseStopsTheTimer) {
  SplashScreenUI::create();
  SplashScreenUI* first = SplashScreenUI::instance();
  SplashScreenUI::create();
  EXPECT_EQ(SplashScreenUI::instance(), first);
  // Six ticks in, well short of the 32, so the timer is still running when the splash closes.
  advanceMs(100);
  SplashScreenUI::close();
  advanceMs(1000);  // no tick reaches the closed splash
  EXPECT_EQ(SplashScreenUI::instance(), nullptr);
}
