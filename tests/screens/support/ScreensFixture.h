/*
 * Gives the screen tests a stage, fresh contexts and a clock that they move by hand. SetUp builds
 * the stage first because both contexts are given its raw pointer, and TearDown destroys the
 * contexts while the fixture still holds the stage. Key presses and touches go in through the
 * stage, as input to the whole display tree.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "context/ApplicationContext.h"
#include "context/LayerContext.h"
#include "core/GlobalEventDispatcher.h"
#include "core/platform/AndroidBackButtonHandler.h"
#include "core/renderer/BaseRenderer.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"
#include "platform/time/Clock.h"
#include "platform/time/Timer.h"
#include "platform/tween/TweenManager.h"
#include "textures/TextureProvider.h"

namespace screenstest {

// A 960 x 540 window with the layers and the application context on its
// own stage, on virtual time: tweens, the update cycle and the timers move
// only when the test advances them.
class ScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Made once and kept for later tests; TearDown leaves it alone.
    if (!TextureProvider::Instance()) TextureProvider::init({}, TextureProvider::defaultFolder(), 1);
    platform::Clock::useVirtualTime(true);
    // The scheduler is shared by the whole process, so timers of an earlier test are dropped
    // before anything new starts.
    platform::TimerScheduler::instance().clearAll();
    LayerContext::setWindowSize(960, 540);
    stage = std::make_shared<platform::Stage>(960, 540);
    ApplicationContext::init(stage.get());
    LayerContext::init(stage.get());
    layers = LayerContext::Instance();
    backKey = ApplicationContext::Instance()->backButtonHandler();
  }
  void TearDown() override {
    LayerContext::destroyForTests();
    ApplicationContext::destroyForTests();
    BaseRenderer::setRenderEventSource(nullptr);
    platform::TweenManager::instance().clear();
    platform::TimerScheduler::instance().clearAll();
    platform::Clock::useVirtualTime(false);
    GlobalEventDispatcher::Instance().removeAllEventListeners();
  }
  // Moves tweens, the update cycle and the timers on together.
  void advanceMs(double ms, double stepMs = 1) {
    // Whole steps only, so time can overshoot: 100 ms in steps of 16 makes 7 steps, 112 ms. The
    // 1e-9 keeps rounding in the sum from adding a step.
    for (double t = 0; t < ms - 1e-9; t += stepMs) {
      // The clock moves first, so that the timers polled next see the new time.
      platform::Clock::advance(stepMs);
      platform::TimerScheduler::instance().poll();
      // Tweens count in seconds, the clock in milliseconds.
      platform::TweenManager::instance().advance(stepMs / 1000);
      ApplicationContext::Instance()->runUpdateCycle();
    }
  }
  void pressBackKey() {
    platform::KeyboardEvent key;
    key.keyCode = AndroidBackButtonHandler::BACK_KEY_CODE;
    stage->injectKey(true, key);
  }
  void tap(float x, float y) {
    stage->injectTouch(1, platform::TouchPhase::Began, x, y);
    stage->injectTouch(1, platform::TouchPhase::Ended, x, y);
  }

  std::shared_ptr<platform::Stage> stage;
  LayerContext* layers = nullptr;
  AndroidBackButtonHandler* backKey = nullptr;
};

}  // namespace screenstest
