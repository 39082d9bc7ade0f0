/*
 * Gives each widget test a fresh 960 x 640 stage and connects the global hooks to members of the
 * fixture. A test injects touches, moves time with frames or tweens, then checks what events and
 * sounds collected. The hooks and listeners hold pointers into the fixture, so TearDown has to
 * detach them before it is destroyed.
 */
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "context/UpdateCycleHook.h"
#include "core/GlobalEventDispatcher.h"
#include "platform/display/Stage.h"
#include "platform/time/Timer.h"
#include "platform/tween/TweenManager.h"
#include "support/UiFixture.h"
#include "ui/UIHooks.h"

// A stage, the fixture atlases, an update cycle the test runs by hand, and
// the bus events and sounds the widgets send, recorded.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::ensureTextures();
    stage = std::make_shared<platform::Stage>(960, 640);
    UpdateCycleHook::set(&cycle);
    UILayout::WINDOW_WIDTH = 960;
    UILayout::WINDOW_HEIGHT = 640;
    for (const char* name : {"shop", "x", "play", "ks_tut_started", "mh_cu", "radioevent_g"})
      GlobalEventDispatcher::Instance().addEventListener(name, this,
                                                         [this, name](platform::Event&) { events.push_back(name); });
    UISound::play = [this](const std::string& id) { sounds.push_back(id); };
  }

  void TearDown() override {
    UpdateCycleHook::set(nullptr);
    // This list must match the one in SetUp, or a listener would keep a dangling this.
    for (const char* name : {"shop", "x", "play", "ks_tut_started", "mh_cu", "radioevent_g"})
      GlobalEventDispatcher::Instance().removeEventListener(name, this);
    UISound::play = nullptr;
    // Both are shared by the whole process, so leftovers would run on into the next test.
    platform::TweenManager::instance().clear();
    platform::TimerScheduler::instance().clearAll();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) cycle.runFrame();
  }
  void tweens(double seconds, double step = 1.0 / 60) {
    // The small tolerance absorbs rounding in the summed steps: 0.5 seconds at 1/60 takes 30
    // steps, not 31. A duration that is no multiple of step is overshot by part of one.
    for (double t = 0; t < seconds - 1e-9; t += step) platform::TweenManager::instance().advance(step);
  }
  void touch(platform::TouchPhase phase, float x, float y, int id = 1) { stage->injectTouch(id, phase, x, y); }
  void tap(float x, float y) {
    touch(platform::TouchPhase::Began, x, y);
    touch(platform::TouchPhase::Ended, x, y);
  }

  std::shared_ptr<platform::Stage> stage;
  SimpleUpdateCycle cycle;
  std::vector<std::string> events;
  std::vector<std::string> sounds;
};
