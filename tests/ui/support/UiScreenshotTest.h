#pragma once
#include <filesystem>
#include <memory>

#include "platform/app/Loop.h"
#include "platform/time/Clock.h"
#include "support/UiTestBase.h"
#include "textures/TextureProvider.h"

// A UiTest whose widgets are drawn by the GL backend in a hidden window.
// It draws with the build's generated art when the build has it, so a person
// looking at the kept pictures sees the real toolkit; with the fixture
// atlases otherwise.
class UiScreenshotTest : public UiTest {
 protected:
  void SetUp() override {
    const std::filesystem::path img = std::filesystem::path(KESTRUN_ASSET_DIR) / "img";
    if (!TextureProvider::Instance() && std::filesystem::exists(img / "ingame.json"))
      TextureProvider::init({}, img.string(), 1);
    UiTest::SetUp();
  }
  void TearDown() override {
    platform::Clock::useVirtualTime(false);
    UiTest::TearDown();
  }

  // The hidden window; where no OpenGL ES context can be made its ok() is
  // false and the test skips. On the virtual clock time moves only as the
  // test's frames move it.
  static std::unique_ptr<platform::Loop> hiddenWindow(bool virtualClock) {
    platform::Clock::useVirtualTime(virtualClock);
    platform::LoopDef def;
    def.window.hidden = true;
    def.window.resizable = false;
    def.window.vsync = false;
    return std::make_unique<platform::Loop>(def);
  }
};
