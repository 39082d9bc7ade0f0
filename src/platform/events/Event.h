#pragma once
#include <any>
#include <string>

namespace platform {

class EventDispatcher;

// A named event with one optional data value. Display objects dispatch it
// with bubbling; plain dispatchers never bubble.
struct Event {
  std::string type;
  std::any data;
  bool bubbles = false;
  EventDispatcher* target = nullptr;         // where it was dispatched
  EventDispatcher* currentTarget = nullptr;  // whose listeners run now
  bool propagationStopped = false;
  bool defaultPrevented = false;

  void stopPropagation() { propagationStopped = true; }
  void preventDefault() { defaultPrevented = true; }

  // The data value as T, or fallback when it is empty or of another type.
  template <typename T>
  T dataAs(T fallback = T{}) const {
    if (const T* p = std::any_cast<T>(&data)) return *p;
    return fallback;
  }
};

}  // namespace platform
