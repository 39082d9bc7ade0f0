#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Window.h"
#include "platform/display/Stage.h"
#include "platform/gl/GlBackend.h"

// A hidden 320 x 200 window with a GL ES 2 context and a stage fitted to it
// (960 x 600 points, a third of a pixel each). Skips when no GL is there.
class GlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::WindowDef def;
    def.width = 320;
    def.height = 200;
    def.hidden = true;
    def.resizable = false;
    def.vsync = false;
    std::string error;
    window = platform::Window::create(def, error);
    if (!window) GTEST_SKIP() << "no OpenGL ES 2 context here: " << error;
    stage = std::make_shared<platform::Stage>();
    window->fitStage(*stage);
    platform::RenderBackend::setCurrent(&window->backend());
  }
  void TearDown() override {
    stage.reset();
    platform::RenderBackend::setCurrent(nullptr);
    window.reset();
  }
  platform::GlBackend& gl() { return window->backend(); }
  // RGBA of a window pixel after drawing the stage.
  std::uint32_t screenPixel(int x, int y) {
    std::vector<std::uint8_t> px;
    EXPECT_TRUE(gl().readPixels(nullptr, x, y, 1, 1, px));
    return px.size() < 4
               ? 0
               : (std::uint32_t(px[0]) << 24) | (std::uint32_t(px[1]) << 16) | (std::uint32_t(px[2]) << 8) | px[3];
  }
  std::uint32_t drawAndRead(int x, int y) {
    stage->draw(gl());
    return screenPixel(x, y);
  }
  std::unique_ptr<platform::Window> window;
  std::shared_ptr<platform::Stage> stage;
};

// Colour channels within a tolerance.
inline ::testing::AssertionResult near(std::uint32_t got, std::uint32_t want, int tol = 3) {
  for (int s = 0; s < 32; s += 8) {
    int a = static_cast<int>((got >> s) & 0xFF), b = static_cast<int>((want >> s) & 0xFF);
    if (std::abs(a - b) > tol)
      return ::testing::AssertionFailure() << std::hex << "got 0x" << got << " want 0x" << want;
  }
  return ::testing::AssertionSuccess();
}
