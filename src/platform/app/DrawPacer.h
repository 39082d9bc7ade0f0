#pragma once

namespace platform {

// Decides which frames of a run on the frame clock are drawn in the window.
// Drawing is by far the dearest part of a frame (under a software GL it can
// take longer than the frame's whole game logic), so a window is drawn
// about 30 times a real second, and never more often than leaves drawing a
// quarter of the real time: on a busy machine, where a draw takes 100 ms,
// the game logic keeps going instead of slowing to the pace of the draws.
class DrawPacer {
 public:
  // Whether the frame that starts at this real time (ms) is drawn.
  bool due(double nowMs) const;
  // A drawn frame took from startMs to endMs (real ms).
  void drawn(double startMs, double endMs);

  static constexpr double MIN_GAP_MS = 1000.0 / 30;  // between drawn frames
  static constexpr double DRAW_SHARE = 0.25;         // of real time at most

 private:
  double _lastEnd = -1e12;  // real ms
  double _lastCost = 0;     // real ms the last drawn frame took
};

}  // namespace platform
