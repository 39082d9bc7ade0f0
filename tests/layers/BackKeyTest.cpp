/*
 * Sends key events through the stage and checks who consumes the back key. The handler asks in a
 * fixed order and stops at the first taker: the custom callback, the shown popup, the HUD button,
 * and last the popup that asks about quitting. The fixture replaces the two static hooks of the
 * handler with counters, so a test can tell from them how far a press travelled.
 */
#include "core/platform/AndroidBackButtonHandler.h"
#include "platform/display/KeyboardEvent.h"
#include "support/LayersFixture.h"

using layerstest::LayersTest;
using layerstest::TestPopup;

namespace {
class BackKeyTest : public LayersTest {
 protected:
  void SetUp() override {
    LayersTest::SetUp();
    handler = ApplicationContext::Instance()->backButtonHandler();
    // The hooks are static and capture this fixture, so TearDown has to empty them before the
    // object dies.
    AndroidBackButtonHandler::pressHudBackButton = [this] {
      if (!hudButtonVisible) return false;
      ++hudPresses;
      return true;
    };
    AndroidBackButtonHandler::closeAppPopupFactory = [this] {
      ++quitQuestions;
      return std::make_shared<TestPopup>("quit");
    };
  }
  void TearDown() override {
    AndroidBackButtonHandler::pressHudBackButton = nullptr;
    AndroidBackButtonHandler::closeAppPopupFactory = nullptr;
    LayersTest::TearDown();
  }
  // Answers whether the platform may run its default handling.
  bool pressKey(int code = AndroidBackButtonHandler::BACK_KEY_CODE) {
    platform::KeyboardEvent key;
    key.keyCode = code;
    return stage->injectKey(true, key);
  }
  AndroidBackButtonHandler* handler = nullptr;
  bool hudButtonVisible = false;
  int hudPresses = 0, quitQuestions = 0;
};
}  // namespace

TEST_F(BackKeyTest, CustomSlotThenPopupThenHudButtonThenQuitQuestion) {
  ASSERT_NE(handler, nullptr);
  auto popup = std::make_shared<TestPopup>("p");
  layers->showPopup(popup);
  hudButtonVisible = true;
  int custom = 0;
  // The second argument names the owner of the slot; clearing it takes the same pointer.
  handler->setCustomBackbuttonCB([&] { ++custom; }, this);

  EXPECT_FALSE(pressKey()) << "the key never leaves the application";
  EXPECT_EQ(custom, 1);
  EXPECT_TRUE(layers->isShowingPopup()) << "only the callback runs; the popup stays";

  handler->clearCustomBackbuttonCB(this);
  EXPECT_FALSE(pressKey());
  EXPECT_EQ(popup->closes, 1);
  EXPECT_FALSE(layers->isShowingPopup());
  EXPECT_EQ(hudPresses, 0);

  // With slot and popup gone, the same key now reaches the HUD button, and the quit question stays
  // unasked.
  EXPECT_FALSE(pressKey());
  EXPECT_EQ(hudPresses, 1);
  EXPECT_EQ(quitQuestions, 0);

  hudButtonVisible = false;
  EXPECT_FALSE(pressKey());
  EXPECT_EQ(quitQuestions, 1);
  ASSERT_TRUE(layers->isShowingPopup());
  EXPECT_EQ(layers->currentPopup()->name(), "quit");
}

TEST_F(BackKeyTest, BackClosesTheShownPopupAndTheNewestQueuedFollows) {
  auto a = std::make_shared<TestPopup>("a");
  auto b = std::make_shared<TestPopup>("b");
  auto c = std::make_shared<TestPopup>("c");
  layers->showPopup(a);
  layers->showPopup(b);
  layers->showPopup(c);
  pressKey();
  // The popup a was showing while b and c waited; the queue is served from its newest end, so c
  // comes before b.
  EXPECT_EQ(layers->currentPopup(), c);
  pressKey();
  EXPECT_EQ(layers->currentPopup(), b);
}

TEST_F(BackKeyTest, OtherKeysAreLeftAlone) {
  // True hands the key back to the platform's default handling.
  EXPECT_TRUE(pressKey(platform::KeyCode::LEFT));
  EXPECT_EQ(quitQuestions, 0);
}

TEST_F(BackKeyTest, AnOwnersDisposalEmptiesTheSlotOnlyWhileItHoldsIt) {
  int first = 0, second = 0;
  // Only the addresses of these two matter, as owner keys.
  int ownerA = 0, ownerB = 0;
  handler->setCustomBackbuttonCB([&] { ++first; }, &ownerA);
  handler->setCustomBackbuttonCB([&] { ++second; }, &ownerB);  // a later owner replaces it
  handler->clearCustomBackbuttonCB(&ownerA);                   // the earlier owner is disposed
  pressKey();
  EXPECT_EQ(second, 1) << "the later owner keeps the key";
  EXPECT_EQ(first, 0);
  handler->clearCustomBackbuttonCB(&ownerB);
  EXPECT_FALSE(handler->customBackbuttonCB());
  pressKey();
  EXPECT_EQ(quitQuestions, 1);
}

TEST_F(BackKeyTest, ACallbackMayClearItsOwnSlot) {
  int calls = 0;
  handler->setCustomBackbuttonCB(
      [&] {
        // The slot is emptied while its own callable is still running, so the handler must cope
        // with losing it during the call. The second press finds no callback and falls through to
        // the quit question.
        ++calls;
        handler->clearCustomBackbuttonCB(this);
      },
      this);
  pressKey();
  pressKey();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(quitQuestions, 1);
}
