/*
 * Checks the loading blocker and the full-screen fade on a bare sprite root, with no server
 * involved. Loading is simulated by dispatching the API object's own events, and fades progress
 * only when a test advances the tween manager. Both screens put their display object on the
 * particle layer, so its child count tells how many are up. Touch state is static in StateHud and
 * therefore reset before each test.
 */
#include <memory>

#include <gtest/gtest.h>

#include "platform/display/Sprite.h"
#include "platform/tween/TweenManager.h"
#include "serverapi/ServerAPI.h"
#include "ui/stateui/FullScreenUI.h"
#include "ui/stateui/LoadingBlockerUI.h"
#include "context/LayerContext.h"
#include "textures/TextureProvider.h"
#include "ui/stateui/StateHud.h"

namespace {
class AppScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::make_shared<platform::Sprite>();
    LayerContext::setWindowSize(960, 540);
    LayerContext::init(root.get());
    TextureProvider::init([] {});
    StateHud::resetForTests();
    // Needed as the event source the blocker listens to; the tests send no request to this
    // address.
    ServerAPI::init("http://127.0.0.1:9", "", 3, 3, 15000);
  }
  void TearDown() override {
    // The screens are closed before the layer context that holds them, and leftover tweens are
    // dropped so none runs on into the next test.
    FullScreenUI::close();
    LoadingBlockerUI::destroyForTests();
    LayerContext::destroyForTests();
    platform::TweenManager::instance().clear();
  }
  static void loading() { ServerAPI::Instance()->dispatchEventWith(ServerAPI::IS_LOADING); }
  static void finished() { ServerAPI::Instance()->dispatchEventWith(ServerAPI::FINISHED_LOADING); }
  // The instance outlives a single loading phase, so its existence alone does not mean a blocker
  // is up.
  static bool showing() { return LoadingBlockerUI::instance() && LoadingBlockerUI::instance()->blocker(); }
  static int shown() { return LayerContext::Instance()->layerParticle()->numChildren(); }
  std::shared_ptr<platform::Sprite> root;
};
}  // namespace

TEST_F(AppScreens, BlockerShowsOnceAndGivesBackTheTouchStateItFound) {
  LoadingBlockerUI::create();
  LoadingBlockerUI::unmute();
  loading();
  // A repeated start must not stack a second blocker, and the single finish below ends both:
  // starts are not counted.
  loading();
  EXPECT_TRUE(showing());
  EXPECT_EQ(shown(), 1);
  EXPECT_FALSE(StateHud::interactable());
  finished();
  EXPECT_FALSE(showing());
  EXPECT_EQ(shown(), 0);
  EXPECT_TRUE(StateHud::interactable());

  // Input already off (the error screen): it stays off after the blocker.
  StateHud::toggleInteractable(false);
  loading();
  finished();
  EXPECT_FALSE(StateHud::interactable());
  StateHud::toggleInteractable(true);

  // Muted during the log-in: no blocker; unmute removes a shown one.
  LoadingBlockerUI::mute();
  loading();
  EXPECT_FALSE(showing());
  LoadingBlockerUI::unmute();
  loading();
  // This time a blocker is up, so the call has to take it down; listening goes on, as the last
  // check shows.
  LoadingBlockerUI::unmute();
  EXPECT_FALSE(showing());
  EXPECT_TRUE(LoadingBlockerUI::instance()->isListening());
}

TEST_F(AppScreens, FadeCallsBackAfterItsTimeAndANewFadeDropsTheOld) {
  int first = 0, second = 0;
  FullScreenUI::createFade(false, [&] { ++first; });
  // The first fade is still running after 1.0 s when the second replaces it.
  platform::TweenManager::instance().advance(1.0);
  FullScreenUI::createFade(false, [&] { ++second; });
  EXPECT_EQ(shown(), 1);
  platform::TweenManager::instance().advance(1.0);
  // At 1.0 s of its own time the second fade is unfinished; 0.31 s more completes it. By then 2.31
  // s have passed since the first began, so its count of 0 shows it was dropped, not merely late.
  EXPECT_EQ(second, 0);
  platform::TweenManager::instance().advance(0.31);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_NEAR(FullScreenUI::instance()->alpha(), 1.0, 1e-6);  // black, and it stays until closed
  FullScreenUI::close();
  EXPECT_EQ(shown(), 0);
}
