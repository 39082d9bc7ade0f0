#pragma once
#include "core/IDisposable.h"
#include <deque>
#include <functional>

#include "platform/display/DisplayObject.h"
#include "platform/display/Point.h"

// Follows one finger that went down on the target: once it has moved more
// than 20 stage units it reports the drag start, then every move as a
// delta, and on release the mean of the last 10 deltas as the velocity.
class Scroller : public IDisposable {
 public:
  static constexpr int MAX_VELOCITIES = 10;
  static constexpr double THRESHOLD = 20;  // stage units

  Scroller(platform::DisplayObject* target, std::function<void()> startMovementCB,
           std::function<void(double dx, double dy)> movementCB,
           std::function<void(platform::Point velocity)> finishedMovementCB);
  ~Scroller() override;
  Scroller(const Scroller&) = delete;
  Scroller& operator=(const Scroller&) = delete;

  // Drops the finger it follows and waits for a new press.
  void reset();
  void dispose() override;

 private:
  enum class Mode { Waiting, Pressed, Dragging };
  void onTouch(platform::Event& e);
  platform::DisplayObject* _target;
  std::function<void()> _started;
  std::function<void(double, double)> _moved;
  std::function<void(platform::Point)> _finished;
  Mode _mode = Mode::Waiting;
  int _touchId = -1;
  int _ignoredTouch = -1;  // a finger dropped by reset, until it ends
  platform::Point _start;
  std::deque<platform::Point> _deltas;
  platform::ListenerId _listener = 0;
};
