/*
 * Checks how the back key leads to the quit question and from there to the exit. Each press goes
 * through the handler that GameSeams wires up; with an idle HUD it queues the popup, and a press
 * while the popup is open exits directly. Leaving the app is replaced by a counter, so a test can
 * tell asking from exiting.
 */
#include "GameSeams.h"
#include "support/ScreensFixture.h"
#include "ui/popup/CloseAppPopup.h"

using screenstest::ScreensTest;

namespace {
class CloseAppPopupTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // The quit question as the game's assembly wires it, over a HUD whose
    // back button has nothing to do.
    GameSeams::install([this] { ++exits; });
    AndroidBackButtonHandler::pressHudBackButton = [] { return false; };
  }
  void TearDown() override {
    // The exit hook captures this fixture, so it is uninstalled before the fixture goes away.
    GameSeams::uninstall();
    ScreensTest::TearDown();
  }
  int exits = 0;
};
}  // namespace

TEST_F(CloseAppPopupTest, BackKeyWithNothingToDoAsksAndOkExits) {
  pressBackKey();
  auto* popup = dynamic_cast<CloseAppPopup*>(layers->currentPopup().get());
  ASSERT_NE(popup, nullptr) << "the quit question is queued";
  EXPECT_FLOAT_EQ(popup->popupWidth(), 480);
  EXPECT_NEAR(popup->popupHeight(), 178.2, 1e-3);
  EXPECT_FALSE(popup->description()->text().empty());
  ASSERT_EQ(popup->buttons().size(), 1u);
  EXPECT_EQ(exits, 0);
  popup->buttons()[0]->cb()(*popup->buttons()[0]);
  EXPECT_EQ(exits, 1);
}

TEST_F(CloseAppPopupTest, WhileOpenTheBackKeyExitsInsteadOfClosing) {
  pressBackKey();
  ASSERT_TRUE(layers->isShowingPopup());
  pressBackKey();
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(layers->isShowingPopup());
}

TEST_F(CloseAppPopupTest, CloseButtonClosesAndGivesTheBackKeyBack) {
  pressBackKey();
  auto* popup = dynamic_cast<CloseAppPopup*>(layers->currentPopup().get());
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->closeButton(), nullptr);
  popup->closeButton()->cb()(*popup->closeButton());
  EXPECT_FALSE(layers->isShowingPopup());
  EXPECT_EQ(exits, 0);
  // Closing must clear the popup's own back-key callback; if it stayed, the next press would exit
  // instead of asking.
  EXPECT_FALSE(static_cast<bool>(backKey->customBackbuttonCB()));
  pressBackKey();
  EXPECT_TRUE(layers->isShowingPopup()) << "asked again, not ended";
  EXPECT_EQ(exits, 0);
}

TEST_F(CloseAppPopupTest, WithoutAnExitHookOkOnlyLogs) {
  // The hook is static, so clearing it also affects a popup built by hand and never queued.
  CloseAppPopup::exitApplication = nullptr;
  CloseAppPopup popup;
  popup.buttons()[0]->cb()(*popup.buttons()[0]);
  popup.dispose();
  EXPECT_EQ(exits, 0);
}
