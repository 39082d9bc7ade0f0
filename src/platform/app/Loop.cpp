/*
 * Builds a stage and a render backend, then drives them one frame at a time until the quit flag is
 * set. The constructor takes the window's GL backend or falls back to the null one, and later
 * methods tell the two cases apart by whether _window is set. run(), runFrames() and
 * runOnFrameClock() differ in where the elapsed seconds come from, and all of them go through
 * frame().
 */
#include "platform/app/Loop.h"

#include "platform/app/FrameClock.h"

#include <SDL.h>

#include <algorithm>

#include "platform/app/Pollers.h"
#include "platform/app/QuitSignals.h"
#include "platform/device/Device.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/ImageFile.h"
#include "platform/display/NullBackend.h"
#include "platform/display/Stage.h"
#include "platform/events/Guard.h"
#include "platform/gl/GlBackend.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"
#include "platform/time/Timer.h"

namespace platform {

Loop::Loop(LoopDef def) : _def(std::move(def)) {
  // A zero or negative rate would spoil the divisions by fps that the run methods make.
  if (_def.fps <= 0) _def.fps = 60;
  _stage =
      std::make_shared<Stage>(Stage::kLogicalWidth, Stage::logicalHeightFor(_def.window.width, _def.window.height));
  _stage->setViewport({0, 0, static_cast<float>(_def.window.width), static_cast<float>(_def.window.height)});
  if (!_def.headless) {
    _window = Window::create(_def.window, _error);
    if (!_window) {
      _ok = false;
      logLine(LogLevel::Error, "loop: " + _error);
    } else {
      _window->fitStage(*_stage);
      RenderBackend::setCurrent(&_window->backend());
      logLine(LogLevel::Info, "display: " + _window->backend().driverInfo());
    }
  }
  // Also reached when the window could not be made: ok() is then false and headless() true, but
  // backend() still has an object to return.
  if (!_window) {
    _nullBackend = std::make_unique<NullBackend>();
    RenderBackend::setCurrent(_nullBackend.get());
  }
  // The device reports the window's size in pixels, kept up to date.
  Device::setScreenResolution(static_cast<int>(_stage->viewport().width), static_cast<int>(_stage->viewport().height));
  _stage->addEventListener(DisplayEvents::RESIZE, [](Event& e) {
    Point size = e.dataAs<Point>();
    Device::setScreenResolution(static_cast<int>(size.x), static_cast<int>(size.y));
  });
}

Loop::~Loop() {
  // The stage is disposed while the window and its GL context still exist; resetting the window
  // first would take the context away from under it.
  if (_stage) _stage->dispose();
  _stage.reset();
  _window.reset();
}

bool Loop::headless() const { return !_window; }

RenderBackend& Loop::backend() {
  if (_window) return _window->backend();
  return *_nullBackend;
}

void Loop::frame(double seconds, bool draw) {
  // A signal ends the frame before any step runs and leaves it uncounted. Testing _quit as well
  // keeps the same signal from being logged again.
  if (const int signal = QuitSignals::pending(); signal != 0 && !_quit) {
    logLine(LogLevel::Info, std::string("loop: ") + QuitSignals::name(signal) + " received, stopping");
    _quit = true;
    return;
  }
  if (_window) {
    // Stays true if pumpEvents() throws, so an exception in an input handler does not close the
    // game.
    bool open = true;
    guarded("window events", [&] { open = _window->pumpEvents(*_stage); });
    if (!open) _quit = true;
  }
  guarded("timers", [] { TimerScheduler::instance().poll(); });
  guarded("pollers", [] { runPollers(); });
  guarded("enterFrame", [&] { _stage->advanceFrame(seconds); });
  guarded("clip clock", [&] { AnimationClock::shared().advanceTime(seconds); });
  guarded("frame hooks", [&] { runFrameHooks(seconds); });
  guarded("render", [&] { _stage->dispatchRender(); });
  if (draw) {
    guarded("draw", [&] {
      backend().resetStats();
      _stage->draw(backend());
    });
    if (_window) _window->swap();
  }
  _frames++;
}

void Loop::runFrames(int n) {
  double dt = 1.0 / _def.fps;
  for (int i = 0; i < n && !_quit; ++i) {
    // The clock moves before the frame so that the timers polled inside it see the new time. At 50
    // fps it advances 20 ms and dt is 0.02.
    if (Clock::isVirtual()) Clock::advance(1000.0 / _def.fps);
    frame(dt);
  }
}

void Loop::run() {
  // With frameClock set but a clock that is not virtual, the real-time loop below runs instead.
  if (_def.frameClock && Clock::isVirtual()) {
    runOnFrameClock();
    return;
  }
  double frameMs = 1000.0 / _def.fps;
  double last = Clock::counterMs();
  while (!_quit) {
    double start = Clock::counterMs();
    // Real elapsed time, capped so a stall does not fling animations.
    double seconds = std::clamp((start - last) / 1000.0, 0.0, 0.25);
    last = start;
    frame(seconds);
    double spent = Clock::counterMs() - start;
    // At 60 fps the budget is about 16.67 ms: a frame that spent 5 ms sleeps 11, the fraction
    // being cut off. With a millisecond or less to spare it does not sleep, since the delay takes
    // whole milliseconds.
    if (spent < frameMs - 1) SDL_Delay(static_cast<Uint32>(frameMs - spent));
  }
}

void Loop::runOnFrameClock() {
  FrameClock clock(FrameClockDef{.fps = _def.fps, .paceDraws = true});
  while (!_quit) clock.step([this](double seconds, bool draw) { frame(seconds, draw); });
}

bool Loop::saveScreenshot(const std::string& path) {
  if (!_window) {
    logLine(LogLevel::Error, "screenshot: no window (headless loop)");
    return false;
  }
  // The back buffer's content is undefined after a swap, so the stage is drawn afresh and read
  // back before the next one.
  _stage->draw(backend());
  int w = _window->pixelWidth(), h = _window->pixelHeight();
  std::vector<std::uint8_t> px;
  if (!backend().readPixels(nullptr, 0, 0, w, h, px)) {
    logLine(LogLevel::Error, "screenshot: cannot read the pixels back");
    return false;
  }
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;  // the window is opaque
  if (!writePngFile(path, w, h, px.data())) {
    logLine(LogLevel::Error, "screenshot: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace platform
