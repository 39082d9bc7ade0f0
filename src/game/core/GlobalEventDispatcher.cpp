/*
 * Keeps a list of listeners per event name and calls them in order of registration. A dispatch
 * tells the observer first, then takes a snapshot of the listener ids and finds each one again
 * before calling it, because any call may change the lists. The delayed form ends in the same
 * dispatch, so it reaches whoever is registered when the timer fires.
 */
#include "core/GlobalEventDispatcher.h"

#include <algorithm>

#include "platform/events/Guard.h"
#include "platform/time/Timer.h"

GlobalEventDispatcher& GlobalEventDispatcher::Instance() {
  // Without a destructor run at exit, static objects destroyed late can still remove their
  // listeners.
  static GlobalEventDispatcher* bus = new GlobalEventDispatcher();  // never released
  return *bus;
}

platform::ListenerId GlobalEventDispatcher::addEventListener(const std::string& name, const void* owner,
                                                             Listener listener) {
  auto& list = _listeners[name];
  // A repeated name and owner keeps the first listener, drops the new function and returns the old
  // id. A null owner skips this check, so each such call adds an entry.
  if (owner) {
    auto it = std::find_if(list.begin(), list.end(), [owner](const Entry& e) { return e.owner == owner; });
    if (it != list.end()) return it->id;
  }
  const platform::ListenerId id = _nextId++;
  list.push_back({id, owner, std::move(listener)});
  return id;
}

void GlobalEventDispatcher::removeEventListener(const std::string& name, const void* owner) {
  auto it = _listeners.find(name);
  if (it == _listeners.end()) return;
  auto& v = it->second;
  v.erase(std::remove_if(v.begin(), v.end(), [owner](const Entry& e) { return e.owner == owner; }), v.end());
}

void GlobalEventDispatcher::removeEventListener(platform::ListenerId id) {
  // An id does not tell its name, so every list is searched.
  for (auto& [name, v] : _listeners) {
    v.erase(std::remove_if(v.begin(), v.end(), [id](const Entry& e) { return e.id == id; }), v.end());
  }
}

bool GlobalEventDispatcher::hasEventListener(const std::string& name) const { return listenerCount(name) > 0; }

std::size_t GlobalEventDispatcher::listenerCount(const std::string& name) const {
  auto it = _listeners.find(name);
  return it == _listeners.end() ? 0 : it->second.size();
}

void GlobalEventDispatcher::removeAllEventListeners() { _listeners.clear(); }

void GlobalEventDispatcher::dispatchEventWith(const std::string& name, bool bubbles, std::any data) {
  (void)bubbles;
  if (_observer) {
    auto observer = _observer;  // it may replace itself
    platform::guarded(name.c_str(), [&] { observer(name); });
  }
  // Looked up after the observer ran, so a listener the observer adds for this name hears this
  // event.
  auto it = _listeners.find(name);
  if (it == _listeners.end() || it->second.empty()) return;
  // The listeners registered at this moment, each looked up again before its
  // call so that one removed meanwhile is skipped.
  std::vector<platform::ListenerId> ids;
  ids.reserve(it->second.size());
  for (const Entry& e : it->second) ids.push_back(e.id);
  // One event object serves all the calls: what a listener changes in it, the next one sees.
  platform::Event event;
  event.type = name;
  event.data = std::move(data);
  for (platform::ListenerId id : ids) {
    auto found = _listeners.find(name);
    if (found == _listeners.end()) return;
    auto& v = found->second;
    auto e = std::find_if(v.begin(), v.end(), [id](const Entry& x) { return x.id == id; });
    if (e == v.end()) continue;
    Listener fn = e->fn;  // a copy: the listener may remove itself
    platform::guarded(name.c_str(), [&] { fn(event); });
  }
}

void GlobalEventDispatcher::dispatchEventWithNextFrame(const std::string& name, bool bubbles, std::any data) {
  platform::delayedCall(1, [this, name, bubbles, data = std::move(data)]() mutable {
    dispatchEventWith(name, bubbles, std::move(data));
  });
}
