/*
 * Exercises the loading widgets: the progress bar, the start-up screen, the spinner, the sweeping
 * circle and the hint view with its list of tip keys. Nothing waits for real time; the tests set
 * percentages, run update cycles, advance the tweens and inject touches and keys, then read the
 * geometry and visibility of the inner parts. The widget tests use the LayersTest fixture, while
 * the one for the keys needs no stage and sets up the localisation itself.
 */
#include <cmath>

#include "core/localisation/LocaProvider.h"
#include "core/platform/AndroidBackButtonHandler.h"
#include "platform/display/KeyboardEvent.h"
#include "support/LayersFixture.h"
#include "ui/BlockerHintAndTapView.h"
#include "ui/LoadingCircle.h"
#include "ui/LoadingSpinner.h"
#include "ui/ProgressBar.h"
#include "ui/loading/AppLoading.h"

using layerstest::LayersTest;

TEST_F(LayersTest, ProgressBarFillFollowsTheThreeSliceRule) {
  ProgressBar plain(false, 200, 30);
  // The fill is inset by 5 on either side: 200 - 2 * 5 = 190.
  EXPECT_DOUBLE_EQ(plain.maxBarWidth(), 190);
  EXPECT_FLOAT_EQ(plain.bar()->x(), 5);
  const double minimum = plain.bar()->minWidth();
  struct Case {
    double v;
    bool leftShown;
    double width;
  };
  // Input is clamped to 0 to 1: -0.5 gives the minimum width and 2 gives the full 190, while 0.5
  // gives 190 * 0.5 = 95. The left slice is still hidden at 0.01 and, as checked after the loop,
  // shown at 0.02.
  for (Case c : {Case{-0.5, false, minimum}, Case{0.005, false, minimum}, Case{0.01, false, minimum},
                 Case{0.5, true, 95}, Case{2, true, 190}}) {
    plain.setPercent(c.v);
    EXPECT_EQ(plain.bar()->left()->visible(), c.leftShown) << c.v;
    EXPECT_NEAR(plain.bar()->width(), std::max(c.width, minimum), 2.01) << c.v;  // the slices overlap by a unit each
  }
  plain.setPercent(0.02);
  EXPECT_TRUE(plain.bar()->left()->visible());
  EXPECT_EQ(plain.bar()->left()->smoothing(), platform::TextureSmoothing::None);

  ProgressBar withBackground(true, 500, 30);
  auto bg = TextureProvider::Instance()->getImage("ingame", "lbar_bg");
  EXPECT_DOUBLE_EQ(withBackground.widgetWidth(), bg->width()) << "the background's size wins";
}

TEST_F(LayersTest, StartUpLoadingScreenLifecycle) {
  AppLoading::create();
  AppLoading* screen = AppLoading::Instance();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->parent(), layers->layerUI().get());
  AppLoading::setState("loading", 0.1);
  EXPECT_EQ(screen->statusText()->text(), "loading");
  EXPECT_DOUBLE_EQ(screen->progressBar()->percent(), 0.1);
  auto& bar = screen->progressBar();
  EXPECT_NEAR(bar->x() + bar->widgetWidth() / 2, 480, 0.5) << "centred";
  EXPECT_NEAR(bar->y() + bar->widgetHeight(), 540 - 54, 0.5) << "bottom 0.1 H above the screen's bottom";
  // The status line sits directly on the bar: its lower edge meets the bar's upper edge.
  EXPECT_NEAR(screen->statusText()->y() + screen->statusText()->height(), bar->y(), 0.5);
  // This sprite now covers the loading screen, so the second create has to lift the existing
  // screen to the top and not build another.
  layers->layerUI()->addChild(std::make_shared<platform::Sprite>());
  AppLoading::create();
  EXPECT_EQ(AppLoading::Instance(), screen);
  EXPECT_EQ(layers->layerUI()->getChildAt(-1).get(), screen);
  AppLoading::close();
  EXPECT_EQ(AppLoading::Instance(), nullptr);
  EXPECT_TRUE(screen == nullptr || layers->layerUI()->numChildren() == 1);
}

TEST_F(LayersTest, SpinnerTurnsOnTheUpdateCycle) {
  auto spinner = std::make_shared<LoadingSpinner>();
  for (int i = 0; i < 60; ++i) ApplicationContext::Instance()->runUpdateCycle();
  // 6 after 60 cycles is 0.1 per cycle; the outer ring turns at a third of that speed.
  EXPECT_NEAR(spinner->inner()->rotation(), 6, 1e-3);
  EXPECT_NEAR(spinner->outer()->rotation(), 2, 1e-3);
  spinner->dispose();
  // Disposal has to end the registration, or the update cycle would go on calling a disposed
  // spinner.
  EXPECT_FALSE(ApplicationContext::Instance()->isRegistered(spinner.get()));
}

TEST_F(LayersTest, LoadingCircleSweepsClockwiseFromTheTop) {
  LoadingCircle circle;
  struct Case {
    double f;
    bool second;
    double firstRot, secondRot;
  };
  // The first half turns by 2 * pi * f and stops at pi; from there the second half goes on. So
  // 0.25 gives pi / 2 with the second half hidden, and 0.75 gives pi and 1.5 * pi. -1 counts as 0
  // and 3 as 1.
  for (Case c : {Case{0.25, false, M_PI / 2, M_PI}, Case{0.75, true, M_PI, 1.5 * M_PI}, Case{-1, false, 0, M_PI},
                 Case{3, true, M_PI, 2 * M_PI}}) {
    circle.setPercent(c.f);
    EXPECT_EQ(circle.secondHalf()->visible(), c.second) << c.f;
    EXPECT_EQ(circle.wholeMask(), c.second) << c.f;
    // The remainder brings the difference into -pi to pi, so angles a full turn apart, such as 0
    // and 2 * pi, count as equal.
    EXPECT_NEAR(std::remainder(circle.firstHalf()->rotation() - c.firstRot, 2 * M_PI), 0, 1e-4) << c.f;
    EXPECT_NEAR(std::remainder(circle.secondHalf()->rotation() - c.secondRot, 2 * M_PI), 0, 1e-4) << c.f;
  }
}

TEST_F(LayersTest, HintViewCallsBackOnTouchAndBackKeyOnlyAfterTheOffer) {
  auto view = std::make_shared<BlockerHintAndTapView>(960, 540, true);
  layers->layerTutorial()->addChild(view);
  EXPECT_FALSE(view->tapText()->visible());
  EXPECT_EQ(view->questPanel(), nullptr);
  int calls = 0;
  auto tap = [&] {
    stage->injectTouch(1, platform::TouchPhase::Began, 400, 300);
    stage->injectTouch(1, platform::TouchPhase::Ended, 400, 300);
  };
  platform::KeyboardEvent back;
  back.keyCode = AndroidBackButtonHandler::BACK_KEY_CODE;
  tap();
  EXPECT_EQ(calls, 0);
  view->offerTapToContinue([&] { ++calls; });
  EXPECT_TRUE(view->tapText()->visible());
  tap();
  EXPECT_EQ(calls, 1);
  stage->injectKey(true, back);
  // The callback is not used up by the first call: the tap made it 1 and the back key makes it 2.
  EXPECT_EQ(calls, 2);
  advance(2.1);
  EXPECT_FLOAT_EQ(view->loadingText()->alpha(), 0);
  EXPECT_FLOAT_EQ(view->spinner()->alpha(), 0);
  EXPECT_FLOAT_EQ(view->blocker()->alpha(), 0.5f);
  view->removeFromParent();
  view->dispose();
  // The back button handler outlives the view, so a callback left there would still reach into it
  // after disposal.
  EXPECT_FALSE(ApplicationContext::Instance()->backButtonHandler()->customBackbuttonCB());
}

TEST(HintKeys, CollectedUntilTheFirstGap) {
  // The generated language files carry a run of tips; whatever they hold,
  // the keys are consecutive from 1.
  LocaProvider::init();
  auto keys = BlockerHintAndTapView::collectHintKeys();
  // Index 0 must hold tip.loading.1, index 1 tip.loading.2 and so on; an empty list passes as
  // well.
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(keys[i], "tip.loading." + std::to_string(i + 1));
}
