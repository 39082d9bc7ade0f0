#pragma once
#include <optional>
#include <vector>

#include "platform/display/Touch.h"
#include "platform/events/Event.h"

namespace platform {

// The data of a "touch" event: every touch that is down (or just ended),
// each with its own target. Listeners pick theirs with getTouch/getTouches,
// which keep the touches whose target is the given object or inside it.
//
//   obj->addEventListener("touch", [obj](Event& e) {
//     if (auto* te = TouchEvent::from(e))
//       if (auto t = te->getTouch(obj.get(), TouchPhase::Ended)) ...
//   });
struct TouchEvent {
  std::vector<Touch> touches;
  bool shiftKey = false, ctrlKey = false;

  static const TouchEvent* from(const Event& e) { return std::any_cast<TouchEvent>(&e.data); }

  std::vector<Touch> getTouches(const DisplayObject* target, std::optional<TouchPhase> phase = {}) const;
  std::optional<Touch> getTouch(const DisplayObject* target, std::optional<TouchPhase> phase = {}, int id = -1) const;
  bool interactsWith(const DisplayObject* target) const;
};

}  // namespace platform
