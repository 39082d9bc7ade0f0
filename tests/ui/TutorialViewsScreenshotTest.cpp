// The mechanic's speech bubble and the rotation try-out drawn by the GL
// backend, and the try-out driven by a stand-in race input.
#include <gtest/gtest.h>

#include <filesystem>
#include <numbers>

#include "context/GameContext.h"
#include "context/LayerContext.h"
#include "controller/view/IRaceInput.h"
#include "platform/app/Loop.h"
#include "platform/display/ImageFile.h"
#include "platform/time/Clock.h"
#include "platform/time/Timer.h"
#include "support/UiScreenshotTest.h"
#include "tutorial/view/MechanicSpeechView.h"
#include "tutorial/view/RotationTryOut.h"
#include "ui/KButton.h"
#include "support/Picture.h"

namespace fs = std::filesystem;

namespace {
struct StandInInput : IRaceInput {
  bool brake = false, gas = false;
  bool isAccelerating() const override { return gas; }
  bool isBraking() const override { return brake; }
  bool isSpecial() const override { return false; }
};

using Shot = testsupport::Picture;
bool white(const std::uint8_t* p) { return p[0] > 225 && p[1] > 225 && p[2] > 215; }
bool blue(const std::uint8_t* p) { return p[2] > 120 && p[2] > p[0] + 40; }
}  // namespace

class TutorialViewsTest : public UiScreenshotTest {
 protected:
  void SetUp() override {
    UiScreenshotTest::SetUp();
    LayerContext::setWindowSize(960, 640);
    RotationTryOut::inputOverride = &input;
    GameContext::INVERTED_ROTATION = false;
  }
  void TearDown() override {
    RotationTryOut::inputOverride = nullptr;
    GameContext::INVERTED_ROTATION = false;
    UiScreenshotTest::TearDown();
  }
  void ticks(RotationTryOut& t, int n, bool brake, bool gas) {
    input.brake = brake;
    input.gas = gas;
    for (int i = 0; i < n; ++i) t.tick();
  }
  StandInInput input;
};

// Half a second of braking, a second of accelerating, then braking again:
// done during the last brake hold, once; braking turns the car clockwise and
// the other way round while the sense is inverted.
TEST_F(TutorialViewsTest, TryOutIsDoneOnceBothWaysWereHeldLongEnough) {
  int done = 0;
  RotationTryOut tryOut(480, 320, [&] { ++done; });
  ticks(tryOut, 30, true, false);
  EXPECT_NEAR(tryOut.carRotation(), 0.5 * std::numbers::pi, 1e-4);
  ticks(tryOut, 60, false, true);
  EXPECT_NEAR(tryOut.carRotation(), -0.5 * std::numbers::pi, 1e-4);
  EXPECT_EQ(done, 0);
  ticks(tryOut, 9, true, false);
  EXPECT_EQ(done, 0);  // 39 brake ticks: 0.65 pi, not yet above 0.66 pi
  ticks(tryOut, 1, true, false);
  EXPECT_EQ(done, 1);
  ticks(tryOut, 30, true, true);  // braking wins when both are held
  EXPECT_EQ(done, 1);
  EXPECT_GT(tryOut.brakeAngle(), tryOut.accelerateAngle());

  GameContext::INVERTED_ROTATION = true;
  RotationTryOut inverted(480, 320, nullptr);
  ticks(inverted, 30, true, false);
  EXPECT_NEAR(inverted.carRotation(), -0.5 * std::numbers::pi, 1e-4);
}

// The bubble with tap-to-continue takes no tap in its first half second.
TEST_F(TutorialViewsTest, BubbleTapAreaShowsAfterHalfASecond) {
  platform::Clock::useVirtualTime(true);
  auto bubble = std::make_shared<MechanicSpeechView>("Hello", "center", "center", true);
  stage->addChild(bubble);
  ASSERT_NE(bubble->tapArea(), nullptr);
  EXPECT_FALSE(bubble->tapArea()->visible());
  EXPECT_EQ(KButton::getButtonById("tutorial.button.ok"), bubble->tapArea());
  platform::Clock::advance(450);
  platform::TimerScheduler::instance().poll();
  EXPECT_FALSE(bubble->tapArea()->visible());
  platform::Clock::advance(100);
  platform::TimerScheduler::instance().poll();
  EXPECT_TRUE(bubble->tapArea()->visible());
  bubble->dispose();
  platform::Clock::useVirtualTime(false);
}

TEST_F(TutorialViewsTest, BubbleAndTryOutAreDrawn) {
  const auto window = hiddenWindow(false);
  platform::Loop& loop = *window;
  if (!loop.ok()) GTEST_SKIP() << "no OpenGL ES context here: " << loop.error();
  auto& st = loop.stage();
  st.setColor(0x101010);
  LayerContext::setWindowSize(static_cast<int>(st.stageWidth()), static_cast<int>(st.stageHeight()));
  auto bubble = std::make_shared<MechanicSpeechView>("Hold a side to lean your car.", "center", "top", false);
  st.addChild(bubble);
  auto tryOut = std::make_shared<RotationTryOut>(480, 300, nullptr);
  tryOut->setPosition(240, 320);
  st.addChild(tryOut);
  loop.runFrames(2);
  const std::string out = (fs::path(KESTRUN_ASSET_DIR).parent_path() / "tutorial_views.png").string();
  ASSERT_TRUE(loop.saveScreenshot(out));
  Shot s;
  std::string err;
  ASSERT_TRUE(s.read(out, &err)) << err;
  const platform::Rectangle b = bubble->inner()->getBounds(&st);
  // The white bubble fills the right part of the inner panel.
  EXPECT_GT(s.shareInPixels(static_cast<int>(b.x + 0.55 * b.width), static_cast<int>(b.y + 0.3 * b.height),
                            static_cast<int>(b.x + 0.9 * b.width), static_cast<int>(b.y + 0.9 * b.height), white),
            0.5);
  // The try-out's blue panel.
  EXPECT_GT(s.shareInPixels(250, 330, 710, 610, blue), 0.5);
  bubble->dispose();
  tryOut->dispose();
}
