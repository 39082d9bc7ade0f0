#include "platform/events/EventDispatcher.h"

#include <algorithm>

#include "platform/events/Guard.h"

namespace platform {
namespace {
ListenerId nextListenerId() {
  static ListenerId next = 1;
  return next++;
}
}  // namespace

EventDispatcher::EventDispatcher() : _alive(std::make_shared<bool>(true)) {}

EventDispatcher::~EventDispatcher() { *_alive = false; }

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener) {
  ListenerId id = nextListenerId();
  _listeners[type].push_back({id, std::move(listener)});
  return id;
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
  auto it = _listeners.find(type);
  if (it == _listeners.end()) return;
  auto& v = it->second;
  v.erase(std::remove_if(v.begin(), v.end(), [id](const Entry& e) { return e.id == id; }), v.end());
}

void EventDispatcher::removeEventListener(ListenerId id) {
  for (auto& [type, v] : _listeners) {
    v.erase(std::remove_if(v.begin(), v.end(), [id](const Entry& e) { return e.id == id; }), v.end());
  }
}

void EventDispatcher::removeEventListeners(const std::string& type) { _listeners.erase(type); }

void EventDispatcher::removeAllEventListeners() { _listeners.clear(); }

bool EventDispatcher::hasEventListener(const std::string& type) const {
  auto it = _listeners.find(type);
  return it != _listeners.end() && !it->second.empty();
}

void EventDispatcher::invokeListeners(Event& event) {
  auto it = _listeners.find(event.type);
  if (it == _listeners.end() || it->second.empty()) return;
  // Snapshot the ids; each one is looked up again before its call so that a
  // listener removed meanwhile is skipped.
  std::vector<ListenerId> ids;
  ids.reserve(it->second.size());
  for (const auto& e : it->second) ids.push_back(e.id);
  std::shared_ptr<bool> alive = _alive;
  event.currentTarget = this;
  for (ListenerId id : ids) {
    if (!*alive) return;
    auto found = _listeners.find(event.type);
    if (found == _listeners.end()) return;
    auto& v = found->second;
    auto e = std::find_if(v.begin(), v.end(), [id](const Entry& x) { return x.id == id; });
    if (e == v.end()) continue;
    Listener fn = e->fn;  // a copy: the listener may remove itself
    guarded(event.type.c_str(), [&] { fn(event); });
  }
}

bool EventDispatcher::dispatchEvent(Event& event) {
  if (!event.target) event.target = this;
  std::shared_ptr<bool> alive = _alive;
  invokeListeners(event);
  if (event.bubbles && *alive) {
    for (EventDispatcher* p = bubbleParent(); p && !event.propagationStopped;) {
      std::shared_ptr<bool> parentAlive = p->_alive;
      p->invokeListeners(event);
      if (!*parentAlive) break;
      p = p->bubbleParent();
    }
  }
  return !event.defaultPrevented;
}

bool EventDispatcher::dispatchEventWith(const std::string& type, std::any data, bool bubbles) {
  Event e;
  e.type = type;
  e.data = std::move(data);
  e.bubbles = bubbles;
  return dispatchEvent(e);
}

}  // namespace platform
