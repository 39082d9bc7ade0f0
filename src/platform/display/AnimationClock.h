#pragma once
#include <vector>

#include "platform/display/Animatable.h"

namespace platform {

// Moves its members by elapsed time. The shared clock is the clip clock:
// the frame loop advances it by real time, independent of the game's update
// cycle (which may pause). Members may join or leave, even during
// advanceTime; one that joins then starts with the next advance.
class AnimationClock {
 public:
  AnimationClock() = default;
  ~AnimationClock();
  AnimationClock(const AnimationClock&) = delete;
  AnimationClock& operator=(const AnimationClock&) = delete;

  static AnimationClock& shared();

  void add(Animatable* member);  // leaves its previous clock
  void remove(Animatable* member);
  bool contains(const Animatable* member) const;
  int size() const;
  void advanceTime(double seconds);
  double elapsed() const { return _elapsed; }
  void clear();

 private:
  std::vector<Animatable*> _members;  // null entries are dropped after a pass
  int _depth = 0;
  double _elapsed = 0;
};

}  // namespace platform
