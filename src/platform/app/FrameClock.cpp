#include "platform/app/FrameClock.h"

#include <chrono>
#include <thread>

#include "platform/app/Pollers.h"
#include "platform/time/Clock.h"

namespace platform {

// An fps of 0 or less becomes 60, which keeps step() from dividing by zero.
FrameClock::FrameClock(FrameClockDef def, RealClock realNow, Sleep sleep)
    : _def(def), _realNow(std::move(realNow)), _sleep(std::move(sleep)) {
  if (_def.fps <= 0) _def.fps = 60;
  if (!_realNow) _realNow = [] { return Clock::realCounterMs(); };
  if (!_sleep) _sleep = [](double ms) { std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms)); };
}

void FrameClock::step(const Frame& frame) {
  const double frameMs = 1000.0 / _def.fps;
  const double start = _realNow();
  const bool onFrameClock = Clock::isVirtual();
  if (onFrameClock) {
    if (_frames == 0) _baseMs = Clock::counterMs();
    // Advances by the difference to the wanted time: at 50 fps from a base of 0, the third step
    // lands on 60 ms.
    Clock::advance(_baseMs + static_cast<double>(_frames + 1) * frameMs - Clock::counterMs());
  }
  ++_frames;
  // Due is judged by the frame's start, before its cost is known.
  const bool draw = !_def.paceDraws || _pacer.due(start);
  frame(1.0 / _def.fps, draw);
  if (draw) _pacer.drawn(start, _realNow());
  if (onFrameClock && !outsideWorkBusy()) return;
  const double left = frameMs - (_realNow() - start);
  // A rest of 1 ms or less is not slept.
  if (left > 1) _sleep(left);
}

}  // namespace platform
