#pragma once
#include <any>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/events/Event.h"
#include "platform/events/EventDispatcher.h"

// The process-wide bus of named events with one optional data value.
// dispatchEventWith calls every listener of the name at once, in the order
// they registered, inside the caller's call. dispatchEventWithNextFrame sends
// the event from a one-shot 1 ms timer, after the current call chain and
// before the next frame's update.
//
// A listener is registered with its owner (usually `this`): the pair of
// name and owner counts once, so registering it again changes nothing, and
// the owner removes it by the same pair. Listeners may add and remove
// listeners while a dispatch runs; removed ones are not called again in it,
// added ones first hear the next dispatch. A listener that throws (LogCrash)
// is logged and the others still run.
class GlobalEventDispatcher {
 public:
  using Listener = std::function<void(platform::Event&)>;

  static GlobalEventDispatcher& Instance();

  platform::ListenerId addEventListener(const std::string& name, const void* owner, Listener listener);
  void removeEventListener(const std::string& name, const void* owner);
  void removeEventListener(platform::ListenerId id);
  bool hasEventListener(const std::string& name) const;
  std::size_t listenerCount(const std::string& name) const;
  void removeAllEventListeners();  // tests

  // bubbles has no effect on the bus; it is kept for the callers' sake.
  void dispatchEventWith(const std::string& name, bool bubbles = false, std::any data = {});
  void dispatchEventWithNextFrame(const std::string& name, bool bubbles = false, std::any data = {});

  // Hears the name of every event dispatched, before its listeners and also
  // when it has none (the development client's scripted play waits on
  // events this way). One at a time; none removes it.
  void setObserver(std::function<void(const std::string& name)> observer) { _observer = std::move(observer); }

  GlobalEventDispatcher(const GlobalEventDispatcher&) = delete;
  GlobalEventDispatcher& operator=(const GlobalEventDispatcher&) = delete;

 private:
  GlobalEventDispatcher() = default;
  struct Entry {
    platform::ListenerId id;
    const void* owner;
    Listener fn;
  };
  std::unordered_map<std::string, std::vector<Entry>> _listeners;
  platform::ListenerId _nextId = 1;
  std::function<void(const std::string&)> _observer;
};
