/*
 * Checks that loading events from the server client put a blocker over the screen and switch input
 * off, and that finishing undoes both. The tests raise the events themselves, so no request is
 * sent. The blocker does not count loadings: one finish ends any number of them. Muting hides it
 * and stops it following events, while destroying only hides it.
 */
#include "serverapi/ServerAPI.h"
#include "support/ScreensFixture.h"
#include "ui/stateui/LoadingBlockerUI.h"

using screenstest::ScreensTest;

namespace {
// The blocker against a server client whose loading events the test raises.
class LoadingBlockerTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    ServerAPI::destroyInstance();
    ServerAPI::init("http://127.0.0.1:9", "", 3, 0, 15000);
    api = ServerAPI::Instance();
    LoadingBlockerUI::create();
  }
  void TearDown() override {
    // The blocker listens to the client, so it is taken down first.
    LoadingBlockerUI::destroyForTests();
    ServerAPI::destroyInstance();
    ScreensTest::TearDown();
  }
  void loading() { api->dispatchEventWith(ServerAPI::IS_LOADING); }
  void finished() { api->dispatchEventWith(ServerAPI::FINISHED_LOADING); }
  int shown() const { return layers->layerParticle()->numChildren(); }

  ServerAPI* api = nullptr;
};
}  // namespace

TEST_F(LoadingBlockerTest, TwoLoadingsAndOneFinishShowOneBlockerAndRemoveIt) {
  loading();
  ASSERT_EQ(shown(), 1);
  auto blocker = LoadingBlockerUI::instance()->blocker();
  // Twice the 960 x 540 window, shifted by half a window: -960 / 2 = -480 and -540 / 2 = -270, so
  // it reaches past every edge.
  EXPECT_FLOAT_EQ(blocker->width(), 1920);
  EXPECT_FLOAT_EQ(blocker->height(), 1080);
  EXPECT_FLOAT_EQ(blocker->x(), -480);
  EXPECT_FLOAT_EQ(blocker->y(), -270);
  EXPECT_FALSE(layers->isInteractable());
  EXPECT_FALSE(layers->popupLayer()->touchable());
  EXPECT_FALSE(layers->layerOverlay()->touchable());
  loading();
  EXPECT_EQ(shown(), 1);
  EXPECT_EQ(LoadingBlockerUI::instance()->blocker(), blocker);
  finished();
  EXPECT_EQ(shown(), 0);
  EXPECT_TRUE(blocker->isDisposed());
  EXPECT_TRUE(layers->isInteractable());
  EXPECT_TRUE(layers->popupLayer()->touchable());
  // A finish with no blocker up must leave input switched on.
  finished();
  EXPECT_TRUE(layers->isInteractable());
}

TEST_F(LoadingBlockerTest, InputSwitchedOffBeforeStaysOffAfter) {
  // The blocker has to restore the earlier state, not simply switch input on.
  layers->toggleInteractable(false);
  loading();
  finished();
  EXPECT_FALSE(layers->isInteractable());
  EXPECT_FALSE(layers->popupLayer()->touchable());
}

TEST_F(LoadingBlockerTest, MuteStopsFollowingAndUnmuteWakesItOnce) {
  loading();
  LoadingBlockerUI::mute();
  EXPECT_EQ(shown(), 0) << "muting hides the blocker";
  EXPECT_TRUE(layers->isInteractable());
  loading();
  EXPECT_EQ(shown(), 0);

  LoadingBlockerUI::unmute();
  LoadingBlockerUI::unmute();
  LoadingBlockerUI::create();  // the running state's second enter: nothing new
  EXPECT_TRUE(LoadingBlockerUI::instance()->isListening());
  loading();
  EXPECT_EQ(shown(), 1);
  // Unmuting while already listening still clears the blocker and gives input back.
  LoadingBlockerUI::unmute();
  EXPECT_EQ(shown(), 0) << "waking removes a shown blocker";
  EXPECT_TRUE(layers->isInteractable());
  loading();
  EXPECT_EQ(shown(), 1) << "listening once, not twice";
  finished();
  EXPECT_EQ(shown(), 0);
}

TEST_F(LoadingBlockerTest, DestroyHidesButKeepsListening) {
  loading();
  LoadingBlockerUI::destroy();
  EXPECT_EQ(shown(), 0);
  EXPECT_TRUE(layers->isInteractable());
  loading();
  EXPECT_EQ(shown(), 1);
}
