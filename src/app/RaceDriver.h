#pragma once
#include <functional>

namespace platform {
class Stage;
}
class RaceStateMachine;

// Drives a race of the running game on its two controls, the way a person
// does, from what the race's car shows: its chassis angle against the road
// under its wheels and against the floor of the gravity of the moment, its
// wheels' contacts and its speed along the road. It is told about the race
// once a frame (between frames, where the window's keys come in) and presses
// through a press callback, by default the right (gas) and left (brake)
// arrow keys of the stage, so the race's own input reads it as a player's.
//
// A player's driving (the default):
// - on the ground: gas, but not while the nose points more than
//   noseUpLimit above the road (a wheelie lets the nose fall back);
// - in the air: the key that turns the car towards level while it is more
//   than airBand from it, else no key (a held key keeps turning the car);
// - rolling back down a climb or a loop the car cannot make: no key, until
//   it has stopped rolling back or reached level road; then gas again, for
//   a new run-up.
// Held gas (heldGas): gas all the time, the brake only leaning a car whose
// nose points more than airBand up in the air back towards level.
class RaceDriver {
 public:
  // gas, brake: which of the two controls is down from now on.
  using Press = std::function<void(bool gas, bool brake)>;

  struct Options {
    bool heldGas = false;
    // The air is judged by the wheels' contacts; off: by the car view's
    // tire state (which calls a wheelie on the ground air).
    bool airByContacts = true;
    double noseUpLimit = 0.5;    // rad above the road at which the gas is let go on the ground
    double airBand = 0.25;       // rad from level that the air leaning leaves alone
    double rollBackSpeed = 1.0;  // m/s backwards along the road from which no key is held
    bool gasInLights = true;     // gas held through the start lights (revving)
    int startDelayFrames = 0;    // racing frames after the lights before the first key
  };

  explicit RaceDriver(Press press);
  RaceDriver(Press press, Options options);
  // The right and left arrow keys of the stage, each pressed or let go when it changes.
  static Press arrowKeys(platform::Stage& stage);

  // One frame's look at the race (none: no race runs) and the keys for the next.
  void drive(RaceStateMachine* race);
  // Lets go of both controls.
  void release();

  bool gas() const { return _gas; }
  bool brake() const { return _brake; }
  const Options& options() const { return _options; }

 private:
  void press(bool gas, bool brake);
  void racing(RaceStateMachine& race);

  Press _press;
  Options _options;
  bool _gas = false, _brake = false;
  int _frames = 0;  // racing frames seen so far
  bool _rollingBack = false;
};
