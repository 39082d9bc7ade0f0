/*
 * Checks the loading screen with hints through its static create, offerTap and destroy calls:
 * which screen exists, what it shows, and who gets the back key meanwhile. Until offerTap the
 * screen takes the key and does nothing with it, afterwards the key runs the tap callback, and
 * destroy hands the key back to popups and the quit question. The fixture replaces two static
 * hooks of the back key handler, so a press that gets past screen and popups ends in a counter.
 */
#include "support/ScreensFixture.h"
#include "ui/stateui/LoadingWithHintsUI.h"
#include "ui/popup/KPopup.h"

using screenstest::ScreensTest;

namespace {
class LoadingWithHintsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    AndroidBackButtonHandler::pressHudBackButton = [] { return false; };
    AndroidBackButtonHandler::closeAppPopupFactory = [this] {
      ++quitQuestions;
      return std::make_shared<KPopup>("quit");
    };
  }
  void TearDown() override {
    // Comes before the base TearDown, which destroys the layers the screen hangs in. A test that
    // has already destroyed its screen gets here too, so a second destroy has to be harmless.
    LoadingWithHintsUI::destroy();
    AndroidBackButtonHandler::pressHudBackButton = nullptr;
    // The hooks are static and outlive the test, and this one captures the fixture, so it must not
    // stay set.
    AndroidBackButtonHandler::closeAppPopupFactory = nullptr;
    ScreensTest::TearDown();
  }
  int quitQuestions = 0;
};
}  // namespace

TEST_F(LoadingWithHintsTest, BackKeyIsSwallowedUntilTheTapIsOffered) {
  auto popup = std::make_shared<KPopup>("p");
  layers->showPopup(popup);
  LoadingWithHintsUI::create(false);
  auto view = LoadingWithHintsUI::view();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->parent(), layers->layerTutorial().get());
  EXPECT_FLOAT_EQ(view->width(), 960);
  EXPECT_FLOAT_EQ(view->height(), 540);
  EXPECT_FALSE(view->tapText()->visible());

  pressBackKey();
  pressBackKey();
  EXPECT_TRUE(layers->isShowingPopup()) << "the popup under the screen stays";
  EXPECT_EQ(quitQuestions, 0);

  int taps = 0;
  LoadingWithHintsUI::offerTap([&] { ++taps; });
  EXPECT_EQ(LoadingWithHintsUI::view(), view) << "the first screen is kept";
  EXPECT_EQ(view->questPanel(), nullptr) << "made without the quest";
  EXPECT_TRUE(view->tapText()->visible());
  // Key and touch lead to the same callback, which leaves the screen up, so the count goes to 1
  // and then to 2.
  pressBackKey();
  EXPECT_EQ(taps, 1);
  tap(480, 270);
  EXPECT_EQ(taps, 2);
  // 63 steps of 16 ms, 1008 ms in all, which covers the fades checked next.
  advanceMs(1000, 16);
  EXPECT_NEAR(view->loadingText()->alpha(), 0, 1e-3);
  EXPECT_NEAR(view->blocker()->alpha(), 0.5, 1e-3);

  LoadingWithHintsUI::destroy();
  EXPECT_FALSE(LoadingWithHintsUI::exists());
  EXPECT_EQ(view->parent(), nullptr);
  EXPECT_FALSE(static_cast<bool>(backKey->customBackbuttonCB()));
  // The popup from the start of the test is still open, so the first press closes it and only the
  // second one reaches the quit factory.
  pressBackKey();
  EXPECT_EQ(taps, 2);
  EXPECT_FALSE(layers->isShowingPopup()) << "the back key closes popups again";
  pressBackKey();
  EXPECT_EQ(quitQuestions, 1) << "and asks to quit when nothing is left";
}

TEST_F(LoadingWithHintsTest, OfferTapWithoutAScreenMakesOne) {
  int taps = 0;
  LoadingWithHintsUI::offerTap([&] { ++taps; });
  ASSERT_TRUE(LoadingWithHintsUI::exists());
  EXPECT_EQ(LoadingWithHintsUI::view()->parent(), layers->layerTutorial().get());
  pressBackKey();
  EXPECT_EQ(taps, 1);
  LoadingWithHintsUI::destroy();
  LoadingWithHintsUI::destroy();
  EXPECT_FALSE(static_cast<bool>(backKey->customBackbuttonCB()));
}

TEST_F(LoadingWithHintsTest, DestroyLeavesALaterKeyOwnerAlone) {
  LoadingWithHintsUI::create(false);
  int other = 0;
  // Only the address matters, as the mark of who set the callback; destroy may clear the callback
  // only under its own mark.
  const int owner = 0;
  backKey->setCustomBackbuttonCB([&] { ++other; }, &owner);
  LoadingWithHintsUI::destroy();
  pressBackKey();
  EXPECT_EQ(other, 1);
  backKey->clearCustomBackbuttonCB(&owner);
}

// Once the loading is done the prompt takes the spinner's place in the
// middle of the screen: in no frame do both show there at once.
TEST_F(LoadingWithHintsTest, ThePromptToTapNeverStandsOverTheSpinner) {
  LoadingWithHintsUI::create(true);
  auto view = LoadingWithHintsUI::view();
  ASSERT_NE(view, nullptr);
  advanceMs(500, 16);
  const auto& spinner = view->spinner();
  ASSERT_NE(spinner, nullptr);
  EXPECT_TRUE(spinner->visible()) << "the spinner turns while loading";
  LoadingWithHintsUI::offerTap([] {});
  int together = 0, frames = 0;
  for (; frames < 150; ++frames) {  // the 2 s of the other parts' fades and more
    // An alpha of 0.02 or less counts as gone, and so does a spinner taken off its parent, so the
    // tail of a fade is no overlap.
    const bool spinnerShows = spinner->visible() && spinner->alpha() > 0.02f && spinner->parent();
    const bool promptShows = view->tapText()->visible() && view->tapText()->alpha() > 0.02f;
    if (spinnerShows && promptShows &&
        !spinner->getBounds(nullptr).intersection(view->tapText()->getBounds(nullptr)).isEmpty())
      ++together;
    advanceMs(16, 16);
  }
  EXPECT_EQ(together, 0) << "frames with the prompt over the spinner, of " << frames;
  // Without this, a prompt that never appeared would also give zero overlaps.
  EXPECT_TRUE(view->tapText()->visible());
}
