#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "context/UpdateCycleHook.h"
#include "platform/display/Stage.h"
#include "platform/time/Timer.h"
#include "platform/tween/TweenManager.h"
#include "support/UiFixture.h"
#include "ui/UIHooks.h"

// A stage, the fixture atlases, an update cycle the test runs by hand, and
// a small bus and sound recorder behind the widgets' hooks.
class UiTest : public ::testing::Test {
 protected:
  struct Listener {
    std::string name;
    const void* owner;
    UIBus::Handler fn;
  };

  void SetUp() override {
    uitest::ensureTextures();
    stage = std::make_shared<platform::Stage>(960, 640);
    UpdateCycleHook::set(&cycle);
    UILayout::WINDOW_WIDTH = 960;
    UILayout::WINDOW_HEIGHT = 640;
    UIBus::dispatch = [this](const std::string& name) {
      events.push_back(name);
      auto copy = listeners;  // listeners may come and go meanwhile
      for (auto& l : copy)
        if (l.name == name && stillListening(l)) l.fn();
    };
    UIBus::listen = [this](const std::string& name, const void* owner, UIBus::Handler fn) {
      listeners.push_back({name, owner, std::move(fn)});
    };
    UIBus::unlisten = [this](const std::string& name, const void* owner) {
      std::erase_if(listeners, [&](const Listener& l) { return l.name == name && l.owner == owner; });
    };
    UISound::play = [this](const std::string& id) { sounds.push_back(id); };
  }

  void TearDown() override {
    UpdateCycleHook::set(nullptr);
    UIBus::dispatch = nullptr;
    UIBus::listen = nullptr;
    UIBus::unlisten = nullptr;
    UISound::play = nullptr;
    platform::TweenManager::instance().clear();
    platform::TimerScheduler::instance().clearAll();
  }

  bool stillListening(const Listener& l) const {
    for (auto& k : listeners)
      if (k.name == l.name && k.owner == l.owner) return true;
    return false;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) cycle.runFrame();
  }
  void tweens(double seconds, double step = 1.0 / 60) {
    for (double t = 0; t < seconds - 1e-9; t += step) platform::TweenManager::instance().advance(step);
  }
  void touch(platform::TouchPhase phase, float x, float y, int id = 1) { stage->injectTouch(id, phase, x, y); }
  void tap(float x, float y) {
    touch(platform::TouchPhase::Began, x, y);
    touch(platform::TouchPhase::Ended, x, y);
  }

  std::shared_ptr<platform::Stage> stage;
  SimpleUpdateCycle cycle;
  std::vector<Listener> listeners;
  std::vector<std::string> events;
  std::vector<std::string> sounds;
};
