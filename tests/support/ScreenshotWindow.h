#pragma once
// A hidden 960 x 540 GL window for screenshot tests (under Xvfb, or SDL's
// offscreen driver where there is no display). Its ok() is false where no
// OpenGL ES context can be made; the tests skip then.
#include <cstdlib>
#include <memory>

#include "platform/app/Loop.h"

namespace testsupport {

inline std::unique_ptr<platform::Loop> openScreenshotWindow() {
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  platform::LoopDef def;
  def.window.width = 960;
  def.window.height = 540;
  def.window.hidden = true;
  def.window.resizable = false;
  def.window.vsync = false;
  return std::make_unique<platform::Loop>(def);
}

}  // namespace testsupport
