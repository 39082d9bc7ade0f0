#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/events/Event.h"

namespace platform {

using ListenerId = std::uint64_t;
using Listener = std::function<void(Event&)>;

// Named listeners called synchronously in the order they were added.
// Dispatch is re-entrancy safe: a listener may add or remove listeners
// (its own among them) or destroy the dispatcher while it runs; removed
// listeners are not called again in the running dispatch, added ones only
// from the next dispatch on.
class EventDispatcher {
 public:
  EventDispatcher();
  virtual ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  ListenerId addEventListener(const std::string& type, Listener listener);
  void removeEventListener(const std::string& type, ListenerId id);
  void removeEventListener(ListenerId id);
  void removeEventListeners(const std::string& type);  // every listener of that type
  void removeAllEventListeners();
  bool hasEventListener(const std::string& type) const;

  // Calls the listeners of event.type on this object; returns false when a
  // listener prevented the default action.
  virtual bool dispatchEvent(Event& event);
  bool dispatchEventWith(const std::string& type, std::any data = {}, bool bubbles = false);

 protected:
  // Parent in a bubbling chain; display objects override it.
  virtual EventDispatcher* bubbleParent() const { return nullptr; }
  void invokeListeners(Event& event);

 private:
  struct Entry {
    ListenerId id;
    Listener fn;
  };
  std::unordered_map<std::string, std::vector<Entry>> _listeners;
  // Shared flag that turns false when this object dies, so a dispatch in
  // progress notices the destruction and stops touching members.
  std::shared_ptr<bool> _alive;
};

}  // namespace platform
