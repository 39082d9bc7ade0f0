// The game's player-like driver (RaceDriver) with a person's reactions: what
// it decides from a frame is pressed a reaction time later, and a key once
// pressed stays down at least a hold time (a finger is not faster).
#pragma once

#include <deque>
#include <utility>

#include "RaceDriver.h"
#include "statemachines/race/RaceStateMachine.h"

namespace bench {

class ReactingDriver {
 public:
  struct Reactions {
    int delayFrames = 12;  // frames of 1/60 s between seeing and pressing (0.2 s)
    int holdFrames = 9;    // frames of 1/60 s a pressed key stays down at least (0.15 s)
  };

  ReactingDriver(RaceDriver::Press press, RaceDriver::Options options, Reactions reactions)
      : _press(std::move(press)), _reactions(reactions), _driver(RaceDriver::Press{}, options) {}

  // One frame's look at the race; the keys decided a reaction time ago, as
  // long as the ones down have been held long enough.
  void drive(RaceStateMachine* race) {
    if (!race || (race->currentState() != race->race() && race->currentState() != race->rpmGame())) return;
    _driver.drive(race);
    _decided.emplace_back(_driver.gas(), _driver.brake());
    std::pair<bool, bool> want{false, false};
    if (static_cast<int>(_decided.size()) > _reactions.delayFrames) {
      want = _decided.front();
      _decided.pop_front();
    }
    ++_heldFrames;
    const bool anyDown = _gas || _brake;
    if (want != std::pair{_gas, _brake} && (!anyDown || _heldFrames >= _reactions.holdFrames))
      set(want.first, want.second);
  }
  void release() {
    _driver.release();
    _decided.clear();
    set(false, false);
  }
  bool gas() const { return _gas; }
  bool brake() const { return _brake; }

 private:
  void set(bool gas, bool brake) {
    _gas = gas;
    _brake = brake;
    _heldFrames = 0;
    if (_press) _press(gas, brake);
  }

  RaceDriver::Press _press;
  Reactions _reactions;
  RaceDriver _driver;
  std::deque<std::pair<bool, bool>> _decided;  // (gas, brake) per frame, oldest first
  bool _gas = false, _brake = false;
  int _heldFrames = 0;  // frames since the keys last changed
};

}  // namespace bench
