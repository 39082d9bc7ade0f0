#pragma once
#include <memory>
#include <string>

#include "platform/app/FrameHooks.h"
#include "platform/app/Window.h"

namespace platform {

class Stage;
class RenderBackend;

struct LoopDef {
  WindowDef window;
  bool headless = false;  // no window: the null backend draws (tests)
  double fps = 60;
  // run() on the frame clock (FrameClock): every frame moves the virtual
  // clock (timers, delayed calls, tweens, clips) by exactly 1/fps, however
  // long it took, and the next frame follows at once; only while outside
  // work is under way (a transfer, a statement) are frames paced at real
  // time. The clock must be virtual (Clock::useVirtualTime) before the loop
  // runs. The window is drawn about 30 times a real second then, not every
  // frame, and never for more than a quarter of the real time (DrawPacer).
  bool frameClock = false;
};

// The frame loop. Each frame, in this order: window events (touch, keys,
// focus, resize) -> TimerScheduler::poll() -> runPollers() -> the stage's
// "enterFrame" (the game's update cycle) -> the shared clip clock and the
// frame hooks (tweens) by real elapsed seconds -> the stage's "render" ->
// draw -> swap. Every step runs guarded: an exception is logged and the
// frame goes on.
class Loop {
 public:
  explicit Loop(LoopDef def = {});
  ~Loop();
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;

  // False when the window or its GL context could not be made (error()
  // says why); a headless loop is always ok.
  bool ok() const { return _ok; }
  const std::string& error() const { return _error; }
  bool headless() const;

  Stage& stage() { return *_stage; }
  const std::shared_ptr<Stage>& stagePtr() const { return _stage; }
  RenderBackend& backend();
  Window* window() { return _window.get(); }

  // Runs until requestQuit() or the window closes, paced at the fps (or on
  // the frame clock, see LoopDef::frameClock).
  void run();
  // Runs n frames at once, each 1/fps seconds long; with virtual time on,
  // the clock advances by that much per frame (deterministic tests).
  void runFrames(int n);
  // One frame that took `seconds`; without draw, the stage is updated but
  // not drawn to the window.
  void frame(double seconds, bool draw = true);
  void requestQuit() { _quit = true; }
  bool quitRequested() const { return _quit; }
  int frameCount() const { return _frames; }

  // Draws the stage again and writes the window's pixels as PNG (GL only).
  bool saveScreenshot(const std::string& path);

 private:
  LoopDef _def;
  std::unique_ptr<Window> _window;
  std::unique_ptr<RenderBackend> _nullBackend;
  std::shared_ptr<Stage> _stage;
  bool _ok = true;
  bool _quit = false;
  int _frames = 0;
  std::string _error;

  void runOnFrameClock();
};

}  // namespace platform
