#pragma once
#include <functional>

#include "platform/app/DrawPacer.h"

namespace platform {

struct FrameClockDef {
  double fps = 60;
  // Which frames are drawn: by the DrawPacer (a window on the frame clock),
  // or every frame (a headless game, whose draws cost next to nothing).
  bool paceDraws = true;
};

// One frame after another of a run on the frame clock, with its three rules:
// - the step: each frame moves the virtual clock to exactly n / fps past
//   where it stood at the first frame, however long the frame took (set
//   from the count, not summed, so it does not drift over a long run);
// - the pace: the next frame follows at once, except while outside work (a
//   transfer, a statement) is in flight; then a frame lasts 1 / fps of real
//   time, so the game's own waits for that work are as long as it takes;
// - the draws: when paced, the DrawPacer picks the frames that are drawn.
// With the clock not virtual there is no step to make: every frame keeps
// real time. The real clock and the sleep are the process's unless a test
// hands in its own.
class FrameClock {
 public:
  using RealClock = std::function<double()>;     // real ms
  using Sleep = std::function<void(double ms)>;  // real ms
  // The frame itself: its length in seconds, and whether it is drawn.
  using Frame = std::function<void(double seconds, bool draw)>;

  explicit FrameClock(FrameClockDef def = {}, RealClock realNow = {}, Sleep sleep = {});

  void step(const Frame& frame);
  long long frames() const { return _frames; }

 private:
  FrameClockDef _def;
  RealClock _realNow;
  Sleep _sleep;
  DrawPacer _pacer;
  long long _frames = 0;
  double _baseMs = 0;  // the virtual clock at the first frame
};

}  // namespace platform
