#include "platform/app/DrawPacer.h"

#include <algorithm>

namespace platform {

bool DrawPacer::due(double nowMs) const {
  // A draw that took c ms waits c·(1 − share)/share before the next one.
  const double rest = _lastCost * (1.0 - DRAW_SHARE) / DRAW_SHARE;
  return nowMs - _lastEnd >= std::max(MIN_GAP_MS, rest);
}

void DrawPacer::drawn(double startMs, double endMs) {
  _lastEnd = endMs;
  _lastCost = std::max(0.0, endMs - startMs);
}

}  // namespace platform
