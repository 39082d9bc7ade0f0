#pragma once
#include "controller/view/IRaceInput.h"
#include "platform/events/EventDispatcher.h"

// Gas on the right arrow (39), brake on the left arrow (37), read from the
// stage's key events: the race's input for a game that has no touch
// controls on screen.
class ArrowKeyRaceInput : public IRaceInput {
 public:
  static constexpr int KEY_LEFT = 37;
  static constexpr int KEY_RIGHT = 39;
  explicit ArrowKeyRaceInput(platform::EventDispatcher* keySource);
  ~ArrowKeyRaceInput() override;
  ArrowKeyRaceInput(const ArrowKeyRaceInput&) = delete;
  ArrowKeyRaceInput& operator=(const ArrowKeyRaceInput&) = delete;

  bool isAccelerating() const override { return _right && !_left; }
  bool isBraking() const override { return _left && !_right; }
  bool isSpecial() const override { return _left && _right; }

 private:
  void onKey(platform::Event& e, bool down);
  platform::EventDispatcher* _source;
  platform::ListenerId _down = 0, _up = 0;
  bool _left = false, _right = false;
};
