/*
 * Moves a list of raw Animatable pointers forward in time while letting the list change under the
 * running loop. Membership is kept twice, in the member's back pointer and in the vector, and add,
 * remove and clear update both. During a pass a leaving member has its slot nulled, so the indices
 * stay valid until the outermost pass ends.
 */
#include "platform/display/AnimationClock.h"

#include <algorithm>

#include "platform/events/Guard.h"

namespace platform {

Animatable::~Animatable() {
  if (_clock) _clock->remove(this);
}

AnimationClock::~AnimationClock() { clear(); }

AnimationClock& AnimationClock::shared() {
  static AnimationClock c;
  return c;
}

void AnimationClock::add(Animatable* m) {
  if (!m || m->_clock == this) return;
  if (m->_clock) m->_clock->remove(m);
  m->_clock = this;
  _members.push_back(m);
}

void AnimationClock::remove(Animatable* m) {
  if (!m || m->_clock != this) return;
  m->_clock = nullptr;
  auto it = std::find(_members.begin(), _members.end(), m);
  if (it == _members.end()) return;
  if (_depth > 0) *it = nullptr;  // compacted after the running pass
  else _members.erase(it);
}

bool AnimationClock::contains(const Animatable* m) const { return m && m->_clock == this; }

int AnimationClock::size() const {
  return static_cast<int>(std::count_if(_members.begin(), _members.end(), [](Animatable* a) { return a != nullptr; }));
}

void AnimationClock::advanceTime(double seconds) {
  _elapsed += seconds;
  _depth++;
  size_t n = _members.size();  // members joining now wait for the next pass
  for (size_t i = 0; i < n && i < _members.size(); ++i) {
    // Fetched by index, since a member that joins during a call may make push_back reallocate the
    // vector.
    Animatable* m = _members[i];
    if (m) guarded("animation clock", [&] { m->advanceTime(seconds); });
  }
  _depth--;
  // A nested pass leaves the nulls in place, because the outer loop still indexes the vector.
  if (_depth == 0) _members.erase(std::remove(_members.begin(), _members.end(), nullptr), _members.end());
}

void AnimationClock::clear() {
  for (Animatable* m : _members)
    if (m) m->_clock = nullptr;
  if (_depth > 0) std::fill(_members.begin(), _members.end(), nullptr);
  else _members.clear();
}

}  // namespace platform
