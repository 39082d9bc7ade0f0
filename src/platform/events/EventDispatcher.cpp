/*
 * Stores listeners by event type and calls them in order, first on the object itself and then, for
 * bubbling events, up the chain of parents. Any listener may change the table or destroy the
 * dispatcher, so no iterator, reference or member is trusted across a call: ids are looked up
 * afresh and a shared flag tells whether the object still exists. Removal follows the same idea
 * and lets listeners die only after the table has been changed.
 */
#include "platform/events/EventDispatcher.h"

#include <algorithm>
#include <iterator>

#include "platform/events/Guard.h"

namespace platform {
namespace {
ListenerId nextListenerId() {
  // One counter serves all dispatchers, so an id is not reused by another object; counting starts
  // at 1.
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

// A listener's captures may own objects whose destructors remove listeners
// of their own: every removal takes the entries out of the table first and
// destroys them once the table is whole again.
namespace {
template <typename Entries, typename Pred>
Entries takeOut(Entries& v, Pred pred) {
  Entries out;
  // The stable partition keeps the remaining listeners in the order they were added, which is
  // their calling order. Taking 2 out of 1, 2, 3 leaves 1, 3.
  auto keep = std::stable_partition(v.begin(), v.end(), [&](const auto& e) { return !pred(e); });
  std::move(keep, v.end(), std::back_inserter(out));
  v.erase(keep, v.end());
  return out;
}
}  // namespace

void EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
  auto it = _listeners.find(type);
  if (it == _listeners.end()) return;
  auto dropped = takeOut(it->second, [id](const Entry& e) { return e.id == id; });
}

void EventDispatcher::removeEventListener(ListenerId id) {
  // Declared outside the loop so that the listeners die after it: a destructor that erased a type
  // from the map in mid-loop would invalidate the iteration.
  std::vector<Entry> dropped;
  for (auto& [type, v] : _listeners) {
    auto out = takeOut(v, [id](const Entry& e) { return e.id == id; });
    std::move(out.begin(), out.end(), std::back_inserter(dropped));
  }
}

void EventDispatcher::removeEventListeners(const std::string& type) {
  auto it = _listeners.find(type);
  if (it == _listeners.end()) return;
  std::vector<Entry> dropped = std::move(it->second);
  _listeners.erase(it);
}

void EventDispatcher::removeAllEventListeners() {
  auto dropped = std::move(_listeners);
  // A moved-from map is valid but its content is unspecified; clear() makes sure it is empty.
  _listeners.clear();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  auto it = _listeners.find(type);
  // Removing by id can leave an empty list behind under its type, so finding the key is not
  // enough.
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
  // This copy keeps the flag readable after the dispatcher is gone; it has to be checked before
  // any member is used again.
  std::shared_ptr<bool> alive = _alive;
  event.currentTarget = this;
  for (ListenerId id : ids) {
    if (!*alive) return;
    // Searched again each round, because the previous listener may have erased this type or made
    // its list reallocate.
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
  // A target that is already set is kept, so an event passed on by hand still names the object it
  // began at.
  if (!event.target) event.target = this;
  std::shared_ptr<bool> alive = _alive;
  invokeListeners(event);
  if (event.bubbles && *alive) {
    // stopPropagation() takes effect between objects: the remaining listeners of the current one
    // still run.
    for (EventDispatcher* p = bubbleParent(); p && !event.propagationStopped;) {
      std::shared_ptr<bool> parentAlive = p->_alive;
      p->invokeListeners(event);
      // The next parent is asked for only after the listeners have run, so a destroyed parent ends
      // the chain here, and one moved elsewhere continues along its new parents.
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
