/*
 * Answers questions about the touches of one event: where a touch lies in an object's space, and
 * which touches belong to an object. The filters combine, and a null target, an empty phase or a
 * negative id leaves its filter out.
 */
#include "platform/display/TouchEvent.h"

#include "platform/display/DisplayObject.h"

namespace platform {

Point Touch::getLocation(const DisplayObject& space) const { return space.globalToLocal({globalX, globalY}); }

Point Touch::getMovement(const DisplayObject& space) const {
  // Both points go through the space as it stands now, even if it has moved since the previous
  // position was recorded.
  return space.globalToLocal({globalX, globalY}) - space.globalToLocal({previousGlobalX, previousGlobalY});
}

std::vector<Touch> TouchEvent::getTouches(const DisplayObject* target, std::optional<TouchPhase> phase) const {
  std::vector<Touch> out;
  for (const Touch& t : touches) {
    if (phase && t.phase != *phase) continue;
    // A touch without a target, as when its object has been destroyed, passes only if no target is
    // asked for.
    if (target && !(t.target && target->isAncestorOf(t.target.get()))) continue;
    out.push_back(t);
  }
  return out;
}

std::optional<Touch> TouchEvent::getTouch(const DisplayObject* target, std::optional<TouchPhase> phase, int id) const {
  for (const Touch& t : touches) {
    if (phase && t.phase != *phase) continue;
    if (id >= 0 && t.id != id) continue;
    if (target && !(t.target && target->isAncestorOf(t.target.get()))) continue;
    return t;
  }
  return std::nullopt;
}

// Here target must not be null, unlike in the two getters.
bool TouchEvent::interactsWith(const DisplayObject* target) const {
  for (const Touch& t : touches)
    if (t.target && target->isAncestorOf(t.target.get())) return true;
  return false;
}

}  // namespace platform
