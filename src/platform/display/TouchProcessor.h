#pragma once
#include <memory>
#include <vector>

#include "platform/display/Touch.h"

namespace platform {

class Stage;
class DisplayObject;

// Turns raw finger input into "touch" events. The target of a touch is the
// object hit when it began; it stays the target until the touch ends, even
// if the object becomes untouchable or moves away. Events bubble, so the
// stage sees every touch.
class TouchProcessor {
 public:
  explicit TouchProcessor(Stage& stage) : _stage(stage) {}
  void enqueue(int id, TouchPhase phase, float stageX, float stageY);
  int activeTouches() const { return static_cast<int>(_touches.size()); }
  void cancelAll();  // ends every touch (window lost focus)

 private:
  struct Active {
    Touch touch;  // without target
    std::weak_ptr<DisplayObject> target;
    bool targetIsStage = false;
  };
  void dispatch(Active& changed);
  Stage& _stage;
  std::vector<Active> _touches;
  double _lastTapTime = -10;
  float _lastTapX = 0, _lastTapY = 0;
  int _lastTapCount = 0;
};

}  // namespace platform
