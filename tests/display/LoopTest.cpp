/*
 * Runs the headless loop on the virtual clock, where a frame is exactly 1/60 s, and checks what
 * happens in a frame and in which order. Timers, pollers, frame hooks and the animation clock are
 * shared by the whole process, so the fixture clears the timers around each test and the tests
 * take their other entries out again. Expected times and frame numbers follow from the number of
 * frames run, not from the machine's speed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/Loop.h"
#include "platform/app/Pollers.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/MovieClip.h"
#include "platform/display/RenderBackend.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/time/Clock.h"
#include "platform/time/Timer.h"

using namespace platform;

class LoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Virtual time is on before a test makes its loop or its timers, so they all count on the same
    // clock.
    Clock::useVirtualTime(true);
    TimerScheduler::instance().clearAll();
  }
  void TearDown() override {
    TimerScheduler::instance().clearAll();
    Clock::useVirtualTime(false);
  }
};

// Notes when the animation clock has its turn. It doesn't own the log, and the pointer has no
// default, so it must be set before the probe joins the clock.
struct ClipProbe : Animatable {
  std::vector<std::string>* log;
  void advanceTime(double) override { log->push_back("clock"); }
};

TEST_F(LoopTest, FrameStepsRunInOrderAndSurviveErrors) {
  LoopDef def;
  def.headless = true;
  Loop loop(def);
  ASSERT_TRUE(loop.ok());
  EXPECT_FLOAT_EQ(loop.stage().stageHeight(), 640);
  std::vector<std::string> log;
  // A frame lasts 16.67 ms, so a 10 ms timer comes due once in the first frame, at 10, and not
  // again until 20.
  Timer t(10);
  t.onTick = [&] { log.push_back("timer"); };
  t.start();
  PollerId poller = registerPoller([&] { log.push_back("poller"); });
  loop.stage().addEventListener(DisplayEvents::ENTER_FRAME, [&](Event&) {
    log.push_back("enterFrame");
    throw std::runtime_error("a broken update");  // logged, the frame goes on
  });
  ClipProbe probe;
  probe.log = &log;
  AnimationClock::shared().add(&probe);
  double hookSeconds = 0;
  FrameHookId hook = addFrameHook([&](double s) {
    log.push_back("tween");
    hookSeconds = s;
  });
  loop.stage().addEventListener(DisplayEvents::RENDER, [&](Event&) { log.push_back("render"); });
  loop.stage().addChild(std::make_shared<Quad>(10, 10));
  loop.runFrames(1);
  // The clock, tween and render entries after enterFrame show that the exception thrown there
  // ended that listener but not the frame.
  EXPECT_EQ(log, (std::vector<std::string>{"timer", "poller", "enterFrame", "clock", "tween", "render"}));
  EXPECT_NEAR(hookSeconds, 1.0 / 60, 1e-9);
  EXPECT_EQ(loop.backend().stats().drawCalls, 1);
  EXPECT_NEAR(Clock::counterMs(), 1000.0 / 60, 1e-6);
  loop.runFrames(59);
  EXPECT_EQ(loop.frameCount(), 60);
  EXPECT_NEAR(Clock::counterMs(), 1000.0, 1e-6);
  loop.requestQuit();
  // Once quitting is requested, further frames are refused and the count stays at 60.
  loop.runFrames(5);
  EXPECT_EQ(loop.frameCount(), 60);
  // The hook, the poller and the probe all refer to locals of this test. Left registered, they
  // would be called in a later test after those locals are gone.
  removeFrameHook(hook);
  unregisterPoller(poller);
  AnimationClock::shared().remove(&probe);
  EXPECT_FALSE(loop.saveScreenshot("/tmp/never.png"));  // headless: no pixels
}

TEST_F(LoopTest, ClipsOnTheSharedClockMoveWithFrames) {
  LoopDef def;
  def.headless = true;
  Loop loop(def);
  std::vector<std::uint8_t> px(16, 255);
  std::vector<TexturePtr> frames;
  for (int i = 0; i < 6; ++i) frames.push_back(Texture::fromPixels(2, 2, px.data()));
  auto clip = std::make_shared<MovieClip>(frames, 30);
  // The clock gets a plain pointer, so the clip has to leave it before it is destroyed.
  AnimationClock::shared().add(clip.get());
  loop.stage().addChild(clip);
  loop.runFrames(5);  // 5/60 s at 30 fps = 2.5 frames
  EXPECT_EQ(clip->currentFrame(), 2);
  clip->removeFromParent(true);  // disposal leaves the clock
  EXPECT_FALSE(AnimationClock::shared().contains(clip.get()));
}

#include "platform/device/Device.h"

TEST_F(LoopTest, DeviceSeesTheWindowSize) {
  LoopDef def;
  def.headless = true;
  def.window.width = 1280;
  def.window.height = 720;
  Loop loop(def);
  EXPECT_EQ(Device::screenWidth(), 1280);
  EXPECT_EQ(Device::screenHeight(), 720);
  // The stage stays 960 points wide and its height follows the window's shape: 960 * 720 / 1280 =
  // 540.
  EXPECT_FLOAT_EQ(loop.stage().stageHeight(), 540);
  loop.stage().setViewport({0, 0, 1920, 1080});
  EXPECT_EQ(Device::screenWidth(), 1920);
}

#include "platform/display/StatsBox.h"

TEST_F(LoopTest, StatsBoxShowsFramesPerSecondAndDrawCalls) {
  LoopDef def;
  def.headless = true;
  Loop loop(def);
  auto box = std::make_shared<StatsBox>("anyfont");
  loop.stage().addChild(box);
  // 31 frames are 31 / 60 = 0.517 s of virtual time. The rate reads 60.0 however fast the machine
  // really runs them.
  loop.runFrames(31);
  EXPECT_NE(box->text().find("FPS: 60.0"), std::string::npos) << box->text();
  EXPECT_NE(box->text().find("DRW: 1"), std::string::npos) << box->text();
}
